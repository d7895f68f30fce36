#include "game/fsm/FsmRenderStages.h"

#include "engine/render/RenderSystem.h"

void FsmRenderCursorStage::render()
{
    renderSystem->clear(2u, 0u, 1.0f);
}
