#pragma once

#include "engine/core/NameHash.h"
#include "engine/render/DynamicMesh.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialMan.h"
#include "engine/render/PlatformMesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureFramePlain.h"
#include "engine/render/TextureInst.h"
#include "engine/render/TextureMaskMan.h"

#include "support/MountedTree.h"

#include <IL/il.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

// What 2D objects need without a device: a render system that makes meshes without device
// buffers and has Direct3D's texel offset, a material manager whose default material stands for
// "materials/quad_tex", and pictures of a given size with hit masks.
class SceneTestRig
{
public:
    struct QuadMaterial : Material
    {
        QuadMaterial() : Material(Name<Material>("materials/quad_tex")) {}
        int getRenderQueue() const override { return 2; }
        int getPassCount() const override { return 1; }
    };

    struct HeadlessRenderSystem : RenderSystem
    {
        unsigned getDisplayModeCount() const override { return 0; }
        DisplaySize getDisplayMode(int) const override { return {}; }
        RenderWnd* getFullscreenWindow() const override { return nullptr; }
        void setRenderTargetCubeFace(TextureFrameCubic&, int) override {}
        void clear(unsigned, std::uint32_t, float) override {}
        void setWorldTransform(const Math::Matrix44&) override {}
        void setProjectionTransform(const Math::Matrix44&) override {}
        Math::Vector2 getTexelOffset() const override { return {0.5f, 0.5f}; }
        StaticMesh* createStaticMesh(unsigned) override { return nullptr; }
        DynamicMesh* createDynamicMesh(unsigned type) override { return new DynamicMesh(type, nullptr); }
        TextureFramePlain* createTextureFramePlain(const std::string&) override { return nullptr; }
        TextureFrameCubic* createTextureFrameCubic(const std::string&) override { return nullptr; }
        void checkDevice() override {}
        boost::intrusive_ptr<RenderWnd> createWindow(const std::wstring&, int, int, unsigned, unsigned) override
        {
            return nullptr;
        }
        void setRenderTarget(TextureFramePlain&) override {}
        void setFullscreen(RenderWnd&, unsigned) override {}
        void setWindowed() override {}
    };

    // A frame of a given size without device texture.
    struct SizedFrame : TextureFramePlain
    {
        SizedFrame(const std::string& name, unsigned w, unsigned h) : TextureFramePlain(name)
        {
            width = w;
            height = h;
        }
        void bind(unsigned) override {}
        bool loadImage(unsigned) override { return false; }
        void createRenderTarget(unsigned, unsigned, int) override {}
    };

    // The globals are put back afterwards: a real render system may own them in the same program.
    SceneTestRig() : previousSystem(renderSystem), previousMaterials(materialMan)
    {
        renderSystem = &system;
        materialMan = materials.get();
        materials->setDefaultResource(new QuadMaterial);
    }
    ~SceneTestRig()
    {
        materialMan = previousMaterials;
        renderSystem = previousSystem;
    }
    SceneTestRig(const SceneTestRig&) = delete;
    SceneTestRig& operator=(const SceneTestRig&) = delete;

    // A one-frame picture whose frame has this name and size.
    boost::intrusive_ptr<TextureInst> picture(const std::string& name, unsigned width, unsigned height)
    {
        boost::intrusive_ptr<TextureFramePlain> frame(new SizedFrame(name, width, height));
        boost::intrusive_ptr<Texture> texture(new Texture(Name<Texture>(name)));
        texture->frames.push_back(Texture::Frame{0.0, frame});
        return createTextureInst(texture);
    }

    // The same, with a hit mask under the frame's name in which the given columns are transparent.
    boost::intrusive_ptr<TextureInst> maskedPicture(const std::string& name, unsigned width, unsigned height,
        std::initializer_list<unsigned> clearColumns)
    {
        std::vector<std::uint8_t> pixels(std::size_t(width) * height * 4, 0xFF);
        for (unsigned y = 0; y < height; ++y)
            for (unsigned x : clearColumns)
                pixels[(std::size_t(y) * width + x) * 4 + 3] = 0;
        ILuint image = 0;
        ilGenImages(1, &image);
        ilBindImage(image);
        ilTexImage(width, height, 1, 4, IL_RGBA, IL_UNSIGNED_BYTE, pixels.data());
        TextureMaskMan::instance().onImageLoaded(name, image);
        ilDeleteImages(1, &image);
        return picture(name, width, height);
    }

    const std::uint32_t diffuse = nameHashString("textureDiffuse");

private:
    RenderSystem* previousSystem;
    MaterialMan* previousMaterials;
    // A tree without materials: the manager falls back to its default.
    MountedTree tree{{MW_TEST_DATA_DIR "/scene"}};
    HeadlessRenderSystem system;
    std::unique_ptr<MaterialMan> materials{new MaterialMan};
};
