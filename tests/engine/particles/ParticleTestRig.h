#pragma once

#include "engine/render/DynamicMesh.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialMan.h"
#include "engine/render/PlatformMesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextureFramePlain.h"
#include "engine/render/TextureMan.h"

#include "../scene/SceneTestRig.h"
#include "support/MountedTree.h"

#include <IL/il.h>

#include <memory>
#include <string>

// What loading particle systems needs without a device: a render system that makes meshes without
// device buffers and picture frames that keep no pixels, texture and material managers over a tree
// holding the test systems and pictures, and a default material. The globals are put back afterwards.
class ParticleTestRig
{
public:
    struct PlainMaterial : Material
    {
        PlainMaterial() : Material(Name<Material>("default")) {}
        int getRenderQueue() const override { return 2; }
        int getPassCount() const override { return 1; }
    };

    struct NoPixels : TextureFramePlain
    {
        explicit NoPixels(const std::string& name) : TextureFramePlain(name) {}
        void bind(unsigned) override {}
        bool loadImage(unsigned) override { return true; }
        void createRenderTarget(unsigned, unsigned, int) override {}
    };

    // Its picture frames keep no pixels.
    struct HeadlessRenderSystem : SceneTestRig::HeadlessRenderSystem
    {
        TextureFramePlain* createTextureFramePlain(const std::string& name) override { return new NoPixels(name); }
    };

    ParticleTestRig() : previousSystem(renderSystem), previousTextures(textureMan), previousMaterials(materialMan)
    {
        ilInit();
        renderSystem = &system;
        // The texture manager makes its default picture through the render system.
        textures.reset(new TextureMan);
        textureMan = textures.get();
        materialMan = materials.get();
        materials->setDefaultResource(new PlainMaterial);
    }
    ~ParticleTestRig()
    {
        textures.reset();
        materialMan = previousMaterials;
        textureMan = previousTextures;
        renderSystem = previousSystem;
    }
    ParticleTestRig(const ParticleTestRig&) = delete;
    ParticleTestRig& operator=(const ParticleTestRig&) = delete;

private:
    RenderSystem* previousSystem;
    TextureMan* previousTextures;
    MaterialMan* previousMaterials;
    MountedTree tree{{MW_TEST_DATA_DIR "/scene", MW_TEST_DATA_DIR "/particles"}};
    HeadlessRenderSystem system;
    std::unique_ptr<TextureMan> textures;
    std::unique_ptr<MaterialMan> materials{new MaterialMan};
};
