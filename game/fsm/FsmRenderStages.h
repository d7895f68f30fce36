#pragma once

#include "engine/render/RenderStage.h"
#include "game/fsm/FsmEvents.h"
#include "game/screens/HudEvents.h"

#include "game/fsm/FsmEventProcessor.h"

// A render stage of the game window that asks the active states to draw one layer: it processes the
// layer's render event at once.
template <class RenderEvent>
class FsmRenderEventStage : public RenderStage
{
public:
    explicit FsmRenderEventStage(FsmEventProcessor& machine) : machine(machine) {}
    void render() override { machine.processEvent(RenderEvent()); }

private:
    FsmEventProcessor& machine;
};

using FsmRenderGameStage = FsmRenderEventStage<FsmEvents::RenderGame>;
using FsmRenderHudStage = FsmRenderEventStage<HudEvents::RenderHud>;
using FsmRenderBookStage = FsmRenderEventStage<FsmEvents::RenderBook>;
using FsmRenderDialogStage = FsmRenderEventStage<FsmEvents::RenderDialog>;
using FsmRenderHintStage = FsmRenderEventStage<FsmEvents::RenderHint>;
using FsmRenderPauseMenuStage = FsmRenderEventStage<FsmEvents::RenderPauseMenu>;
using FsmRenderTooltipStage = FsmRenderEventStage<FsmEvents::RenderTooltip>;

class Fsm;

// The cursor layer: clears the depth buffer only, so the cursor is drawn over everything before it,
// then draws the machine's cursor scene.
class FsmRenderCursorStage : public RenderStage
{
public:
    explicit FsmRenderCursorStage(Fsm& machine) : machine(machine) {}
    void render() override;

private:
    Fsm& machine;
};
