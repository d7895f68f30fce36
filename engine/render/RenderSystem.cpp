/*
 * Holds the window list, the per-frame draw loop and the pending display-mode request shared by
 * every back end. Windows asked to close are only queued and leave the list after the frame's
 * drawing, while dropWindow removes one at once. The drawn-change counter lets each window decide
 * whether to draw again.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/QuitRequested.h"
#include "engine/render/DrawnChange.h"

#include <IL/il.h>
#include <IL/ilu.h>

#include <algorithm>

RenderSystem* renderSystem = nullptr;

RenderSystem::RenderSystem()
{
    ilInit();
    iluInit();
}

RenderSystem::~RenderSystem()
{
    ilShutDown();
    pendingRequest.reset();
    closedWindows.clear();
    windows.clear();
}

void RenderSystem::renderFrame()
{
    const bool hadWindows = !windows.empty();
    // Close requests made while drawing only fill the closed queue; the copy guards against a window
    // added meanwhile.
    const auto drawn = windows;
    for (const auto& window : drawn)
    {
        if (window->needsRedraw(drawnChanges))
            window->render();
        else
            window->skipFrame();
    }

    for (const auto& closed : closedWindows)
        windows.erase(std::remove(windows.begin(), windows.end(), closed), windows.end());
    closedWindows.clear();
    // Only a change from some windows to none asks to quit, so a system that never had windows
    // does not quit on its first frame.
    if (hadWindows && windows.empty())
        quitRequested() = true;

    if (pendingRequest)
    {
        // The request is copied and cleared before it is applied, so a request that setFullscreen
        // posts again (as for a minimized window) survives to the next frame.
        const DisplayModeRequest request = *pendingRequest;
        pendingRequest.reset();
        if (!request.window)
            setWindowed();
        else if (hasWindow(request.window))
            setFullscreen(*request.window, request.displayMode);
    }
    checkDevice();
}

void RenderSystem::addWindow(RenderWnd* window)
{
    windows.emplace_back(window);
}

void RenderSystem::removeWindow(RenderWnd* window)
{
    closedWindows.emplace_back(window);
}

void RenderSystem::dropWindow(RenderWnd* window)
{
    const auto same = [window](const boost::intrusive_ptr<RenderWnd>& listed) { return listed.get() == window; };
    windows.erase(std::remove_if(windows.begin(), windows.end(), same), windows.end());
    closedWindows.erase(std::remove_if(closedWindows.begin(), closedWindows.end(), same), closedWindows.end());
    // A request for the dropped window would otherwise reach setFullscreen with a pointer to a
    // window that is going away.
    if (pendingRequest && pendingRequest->window == window)
        pendingRequest.reset();
}

bool RenderSystem::hasWindow(const RenderWnd* window) const
{
    return std::any_of(windows.begin(), windows.end(),
                       [window](const boost::intrusive_ptr<RenderWnd>& listed) { return listed.get() == window; });
}

void RenderSystem::requestDisplayMode(const DisplayModeRequest& request)
{
    pendingRequest = std::make_unique<DisplayModeRequest>(request);
}

void RenderSystem::requestWindowed()
{
    requestDisplayMode(DisplayModeRequest{});
}

void noteDrawnChange()
{
    // Before a render system exists, changes are not counted.
    if (renderSystem)
        renderSystem->noteDrawnChange();
}

int findDefaultDisplayMode(const RenderSystem& system)
{
    const int count = static_cast<int>(system.getDisplayModeCount());
    // Scanning from the end finds the last fitting mode: with modes 800x600, 1024x768, 1280x1024
    // this returns 1; with no modes the loop is skipped and count - 1 is -1.
    for (int i = count - 1; i >= 0; --i)
    {
        const RenderSystem::DisplaySize mode = system.getDisplayMode(i);
        if (mode.width <= 1024 && mode.height <= 768)
            return i;
    }
    return count - 1;
}
