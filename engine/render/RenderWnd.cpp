/*
 * The base window's frame loop and its resize and focus notices, each asking for a redraw first.
 */
#include "engine/render/RenderWnd.h"

#include "engine/render/RenderStage.h"
#include "engine/render/RenderSystem.h"

RenderWnd::~RenderWnd() = default;

void RenderWnd::onResize(unsigned width, unsigned height)
{
    clientWidth = width;
    clientHeight = height;
    // The size is stored before the listeners hear of it, so onResized reads the new client size.
    requestRedraw();
    call(&InputHandler::onResized, *this);
}

void RenderWnd::onFocus(bool focused)
{
    requestRedraw();
    call2Bool(&InputHandler::onFocusChanged, *this, focused);
}

void RenderWnd::render()
{
    if (begin())
    {
        for (const auto& stage : stages)
            stage->render();
        // Taken before end(): the messages it handles may change what the next frame shows.
        redrawRequested = false;
        // With no render system the count kept is zero.
        drawnAtChanges = renderSystem ? renderSystem->getDrawnChanges() : 0;
        ++framesDrawn;
    }
    end();
}

void RenderWnd::addStage(std::shared_ptr<RenderStage> stage)
{
    stages.push_back(std::move(stage));
}
