/*
 * Clears depth, then draws the machine's cursor scene, when one exists, over the earlier layers.
 */
#include "game/fsm/FsmRenderStages.h"

#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneCamera.h"
#include "engine/scene/SceneGame.h"
#include "game/fsm/Fsm.h"

void FsmRenderCursorStage::render()
{
    renderSystem->clear(2u, 0u, 1.0f);
    if (machine.cursorScene)
        machine.cursorScene->getCamera()->render(0.0f);
}
