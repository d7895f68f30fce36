#pragma once

#include "engine/render/RenderWnd.h"
#include "platform/math/Matrix44.h"
#include "platform/math/Vector2.h"

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class DynamicMesh;
class StaticMesh;
class TextureFrame;
class TextureFrameCubic;
class TextureFramePlain;

// A change of display mode that waits for the end of the frame: full screen on `window` in display mode
// `displayMode`, or back to windowed operation when `window` is null.
struct DisplayModeRequest
{
    RenderWnd* window = nullptr;
    unsigned displayMode = 0;
};

// The graphics back end the game draws through: display modes, full-screen and windowed switching,
// render windows and targets, clears, transforms, and the factories of meshes and texture frames. It
// also draws every render window once per frame and applies a pending display-mode change afterwards.
class RenderSystem
{
public:
    struct DisplaySize
    {
        unsigned width = 0;
        unsigned height = 0;
    };

    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    virtual unsigned getDisplayModeCount() const = 0;
    // {0, 0} for an index outside the list, so a missing mode reads as an unusable one.
    virtual DisplaySize getDisplayMode(int index) const = 0;
    virtual RenderWnd* getFullscreenWindow() const = 0;
    virtual void setRenderTargetCubeFace(TextureFrameCubic& frame, int face) = 0;
    // Clears the whole current target: colour with flag 1, depth with flag 2; other bits are ignored.
    virtual void clear(unsigned flags, std::uint32_t colour, float depth) = 0;
    virtual void setWorldTransform(const Math::Matrix44& matrix) = 0;
    virtual void setProjectionTransform(const Math::Matrix44& matrix) = 0;
    // What maps texel centres onto pixel centres.
    virtual Math::Vector2 getTexelOffset() const = 0;
    virtual StaticMesh* createStaticMesh(unsigned primitiveType) = 0;
    virtual DynamicMesh* createDynamicMesh(unsigned primitiveType) = 0;
    virtual TextureFramePlain* createTextureFramePlain(const std::string& name) = 0;
    virtual TextureFrameCubic* createTextureFrameCubic(const std::string& name) = 0;
    // Tests the device and resets it when that is possible.
    virtual void checkDevice() = 0;
    // A new visible window with that client size; not drawn until it is added.
    virtual boost::intrusive_ptr<RenderWnd> createWindow(const std::wstring& title, int x, int y, unsigned width,
                                                         unsigned height) = 0;
    virtual void setRenderTarget(TextureFramePlain& frame) = 0;
    virtual void setFullscreen(RenderWnd& window, unsigned displayMode) = 0;
    virtual void setWindowed() = 0;

    bool isFullscreen() const { return getFullscreenWindow() != nullptr; }

    // Draws every window in list order, drops the windows closed meanwhile (the last one ends the game),
    // then applies a pending display-mode request and tests the device. A window whose picture is still
    // what it shows (no drawn change and no redraw request since its last drawn frame) is not drawn
    // again: it only handles its messages and waits out the frame as a present would.
    void renderFrame();

    // The count of changes to anything drawn, noted through noteDrawnChange().
    std::uint64_t getDrawnChanges() const { return drawnChanges; }
    void noteDrawnChange() { ++drawnChanges; }

    void addWindow(RenderWnd* window);
    // The window leaves the list at the end of the frame.
    void removeWindow(RenderWnd* window);
    // Takes the window out of the list at once, with a display-mode request made for it: what it
    // draws through is going away, so it must not be drawn again.
    void dropWindow(RenderWnd* window);
    const std::vector<boost::intrusive_ptr<RenderWnd>>& getWindows() const { return windows; }
    bool hasWindow(const RenderWnd* window) const;

    // Replaces any pending request.
    void requestDisplayMode(const DisplayModeRequest& request);
    void requestWindowed();
    const DisplayModeRequest* getPendingRequest() const { return pendingRequest.get(); }

protected:
    // Starts the image library.
    RenderSystem();
    // Shuts the image library down and releases the windows still listed.
    virtual ~RenderSystem();

    std::unique_ptr<DisplayModeRequest> pendingRequest;

private:
    std::vector<boost::intrusive_ptr<RenderWnd>> windows;
    std::vector<boost::intrusive_ptr<RenderWnd>> closedWindows;
    std::uint64_t drawnChanges = 0;
};

// The render system every part of the game draws through; set by the render system's constructor.
extern RenderSystem* renderSystem;

// The index of the largest display mode that fits in 1024 x 768 (that size itself when the display has
// it), the last mode when none fits, -1 when there are no modes.
int findDefaultDisplayMode(const RenderSystem& system);
