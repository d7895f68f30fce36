#pragma once

#include <memory>

class RenderWnd;

// One pass of a render window's frame. A stage belongs to the window it is attached to, which draws
// its stages in attach order every frame.
class RenderStage
{
public:
    virtual ~RenderStage() = default;
    RenderStage(const RenderStage&) = delete;
    RenderStage& operator=(const RenderStage&) = delete;

    virtual void render() = 0;

    // Gives the stage to the window: it is drawn after the stages attached before it, for good.
    static void attach(const std::shared_ptr<RenderStage>& stage, RenderWnd& window);

    RenderWnd* getWindow() const { return window; }

protected:
    RenderStage() = default;

private:
    RenderWnd* window = nullptr;
};
