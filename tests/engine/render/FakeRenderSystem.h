#pragma once

#include "engine/render/RenderSystem.h"

#include <string>
#include <vector>

// A render system without a device, for the frame logic every back end shares: it records the
// operations the frame calls, and lists the display modes a test gives it.
class FakeRenderSystem : public RenderSystem
{
public:
    FakeRenderSystem();
    ~FakeRenderSystem() override;

    unsigned getDisplayModeCount() const override { return static_cast<unsigned>(modes.size()); }
    DisplaySize getDisplayMode(int index) const override;
    RenderWnd* getFullscreenWindow() const override { return fullscreen; }
    void setRenderTargetCubeFace(TextureFrameCubic&, int) override {}
    void clear(unsigned flags, std::uint32_t, float) override { log.push_back("clear " + std::to_string(flags)); }
    void setWorldTransform(const Math::Matrix44&) override {}
    void setProjectionTransform(const Math::Matrix44&) override {}
    Math::Vector2 getTexelOffset() const override { return {}; }
    StaticMesh* createStaticMesh(unsigned) override { return nullptr; }
    DynamicMesh* createDynamicMesh(unsigned) override { return nullptr; }
    TextureFramePlain* createTextureFramePlain(const std::string&) override { return nullptr; }
    TextureFrameCubic* createTextureFrameCubic(const std::string&) override { return nullptr; }
    void checkDevice() override { log.push_back("checkDevice"); }
    boost::intrusive_ptr<RenderWnd> createWindow(const std::wstring&, int, int, unsigned, unsigned) override
    {
        return nullptr;
    }
    void setRenderTarget(TextureFramePlain&) override {}
    void setFullscreen(RenderWnd& window, unsigned mode) override;
    void setWindowed() override { log.push_back("setWindowed"); }

    std::vector<DisplaySize> modes;
    RenderWnd* fullscreen = nullptr;
    std::vector<std::string> log;

private:
    // The process's render system before this one (the real one other tests of the program draw
    // with), the current one again when this one goes.
    RenderSystem* previous;
};
