#include "engine/render/RenderWnd.h"

#include "engine/render/RenderStage.h"

RenderWnd::~RenderWnd() = default;

void RenderWnd::onResize(unsigned width, unsigned height)
{
    clientWidth = width;
    clientHeight = height;
    call(&InputHandler::onResized, *this);
}

void RenderWnd::onFocus(bool focused)
{
    call2Bool(&InputHandler::onFocusChanged, *this, focused);
}

void RenderWnd::render()
{
    if (begin())
        for (const auto& stage : stages)
            stage->render();
    end();
}

void RenderWnd::addStage(std::shared_ptr<RenderStage> stage)
{
    stages.push_back(std::move(stage));
}
