/*
 * Attaching records the window on the stage before the window takes its shared ownership.
 */
#include "engine/render/RenderStage.h"

#include "engine/render/RenderWnd.h"

void RenderStage::attach(const std::shared_ptr<RenderStage>& stage, RenderWnd& window)
{
    stage->window = &window;
    window.addStage(stage);
}
