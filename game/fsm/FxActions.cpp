/*
 * Builds the effect-sequence end action, which tells the machine through a deferred event that the
 * cutscene is complete.
 */
#include "game/fsm/FxActions.h"

#include "game/fsm/Fsm.h"
#include "game/fsm/FsmEvents.h"

#include <tinyxml.h>

void FxActions::EndFx::onStart()
{
    if (machine)
        machine->postDeferredEvent(FsmEvents::FxCutsceneComplete());
}

std::unique_ptr<CutsceneAction> createFxAction(const TiXmlElement* element, const std::string&, Scene*,
                                               const TiXmlElement*&)
{
    // Only an exact "end_fx" tag matches.
    if (element && element->ValueStr() == "end_fx")
        return std::make_unique<FxActions::EndFx>(fsm);
    return nullptr;
}
