#pragma once

#include "engine/core/CallbackSystem.h"
#include "engine/core/IntrusivePtrBase.h"
#include "engine/render/InputHandler.h"

#include <cstdint>
#include <memory>
#include <vector>

class RenderStage;

// A point of the pointer's way in client pixels, with the moment it was there (see InputMoment).
struct PointerPoint
{
    int x;
    int y;
    double moment;
};

// A window the render system draws into: its render stages, its client size, the last mouse position,
// and the listeners its input goes to. Reference counted; the render system's window list and the game
// hold it.
class RenderWnd : public virtual IntrusivePtrBase, public CallbackSystem<InputHandler>
{
public:
    ~RenderWnd() override;
    RenderWnd(const RenderWnd&) = delete;
    RenderWnd& operator=(const RenderWnd&) = delete;

    // Starts the frame; false when this window cannot draw now.
    virtual bool begin() = 0;
    // Ends the frame (shows it when it was drawn) and handles the window's messages.
    virtual void end() = 0;
    // A frame in which the window is not drawn because its picture has not changed: it handles its
    // messages and takes as long as a shown frame would. By default it does nothing.
    virtual void skipFrame() {}
    // Places the pointer at a client position.
    virtual void setCursorPos(int x, int y) = 0;
    virtual void showCursor(bool show) = 0;
    virtual void setClientSize(unsigned width, unsigned height) = 0;
    // The client area changed size: stores it and tells the listeners.
    virtual void onResize(unsigned width, unsigned height);
    virtual void onFocus(bool focused);

    // One frame: begin, the stages in order when begin succeeded, and end in any case. A drawn frame
    // notes the render system's count of drawn changes it has seen.
    void render();

    // Whether the next frame must be drawn: a redraw was asked for, nothing was drawn yet, or something
    // drawn changed since the last drawn frame (`drawnChanges` is the render system's count now).
    bool needsRedraw(std::uint64_t drawnChanges) const
    {
        return redrawRequested || drawnChanges != drawnAtChanges;
    }
    // The picture in the window must be drawn again whatever changed: the window was exposed, resized
    // or restored, its target was made anew, or it received input.
    void requestRedraw() { redrawRequested = true; }
    // Frames drawn since the window was made.
    std::uint64_t getFramesDrawn() const { return framesDrawn; }

    void addStage(std::shared_ptr<RenderStage> stage);
    const std::vector<std::shared_ptr<RenderStage>>& getStages() const { return stages; }

    unsigned getClientWidth() const { return clientWidth; }
    unsigned getClientHeight() const { return clientHeight; }
    int getMouseX() const { return mouseX; }
    int getMouseY() const { return mouseY; }
    // While a move is reported: every point the pointer passed through since the move reported before it,
    // ending at this one. Moves reported one per frame leave out the way between; what follows the
    // pointer's whole way (a sweep) reads it here. Empty outside a move's report.
    virtual std::vector<PointerPoint> getMovePath() const { return {}; }
    // True while the window hands its listeners the input it read from the display (each at the moment the
    // display stamped it); false for input handed to them any other way.
    virtual bool readingDisplay() const { return false; }

protected:
    RenderWnd() = default;

    unsigned clientWidth = 0;
    unsigned clientHeight = 0;
    int mouseX = 0;
    int mouseY = 0;

private:
    std::vector<std::shared_ptr<RenderStage>> stages;
    bool redrawRequested = true;
    std::uint64_t drawnAtChanges = 0;
    std::uint64_t framesDrawn = 0;
};
