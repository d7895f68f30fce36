#pragma once

#include "../scene/SceneTestRig.h"

#include "engine/render/TextureMan.h"
#include "engine/render/TextureMaskMan.h"

#include <IL/il.h>

#include <memory>

// What buttons need without a device: the headless render system and materials of the scene tests,
// and a texture manager that decodes pictures from the mounted tree into frames that only keep their
// size, with a hit mask for every picture.
class PictureRig
{
public:
    struct ImageFrame : TextureFramePlain
    {
        explicit ImageFrame(const std::string& name) : TextureFramePlain(name) {}
        void bind(unsigned) override {}
        bool loadImage(unsigned image) override
        {
            ilBindImage(image);
            width = static_cast<unsigned>(ilGetInteger(IL_IMAGE_WIDTH));
            height = static_cast<unsigned>(ilGetInteger(IL_IMAGE_HEIGHT));
            return true;
        }
        void createRenderTarget(unsigned, unsigned, int) override {}
    };

    struct PictureRenderSystem : SceneTestRig::HeadlessRenderSystem
    {
        TextureFramePlain* createTextureFramePlain(const std::string& name) override { return new ImageFrame(name); }
    };

    PictureRig() : previousSystem(renderSystem), previousMaterials(materialMan), previousTextures(textureMan)
    {
        renderSystem = &system;
        materialMan = materials.get();
        materials->setDefaultResource(new SceneTestRig::QuadMaterial);
        textures.reset(new TextureMan);
        textureMan = textures.get();
        textures->imageLoadListeners.connect(&TextureMaskMan::instance());
    }
    ~PictureRig()
    {
        textures.reset();
        textureMan = previousTextures;
        materialMan = previousMaterials;
        renderSystem = previousSystem;
    }
    PictureRig(const PictureRig&) = delete;
    PictureRig& operator=(const PictureRig&) = delete;

private:
    RenderSystem* previousSystem;
    MaterialMan* previousMaterials;
    TextureMan* previousTextures;
    PictureRenderSystem system;
    std::unique_ptr<MaterialMan> materials{new MaterialMan};
    std::unique_ptr<TextureMan> textures;
};
