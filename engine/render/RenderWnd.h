#pragma once

#include "engine/core/CallbackSystem.h"
#include "engine/core/IntrusivePtrBase.h"
#include "engine/render/InputHandler.h"

#include <memory>
#include <vector>

class RenderStage;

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
    // Places the pointer at a client position.
    virtual void setCursorPos(int x, int y) = 0;
    virtual void showCursor(bool show) = 0;
    virtual void setClientSize(unsigned width, unsigned height) = 0;
    // The client area changed size: stores it and tells the listeners.
    virtual void onResize(unsigned width, unsigned height);
    virtual void onFocus(bool focused);

    // One frame: begin, the stages in order when begin succeeded, and end in any case.
    void render();

    void addStage(std::shared_ptr<RenderStage> stage);
    const std::vector<std::shared_ptr<RenderStage>>& getStages() const { return stages; }

    unsigned getClientWidth() const { return clientWidth; }
    unsigned getClientHeight() const { return clientHeight; }
    int getMouseX() const { return mouseX; }
    int getMouseY() const { return mouseY; }

protected:
    RenderWnd() = default;

    unsigned clientWidth = 0;
    unsigned clientHeight = 0;
    int mouseX = 0;
    int mouseY = 0;

private:
    std::vector<std::shared_ptr<RenderStage>> stages;
};
