/*
 * Two cutscene actions let a reset cutscene drive the mixing machine. "reset_round" sends
 * ResetCurrentRound at once and then finishes, while "end_reset" posts ResetComplete for later
 * delivery and stays running. createResetAction builds either one from its XML element.
 */
#include "game/minigames/mixing/ResetActions.h"

#include "game/fsm/Fsm.h"
#include "game/minigames/mixing/SpellmixingEvents.h"

#include <tinyxml.h>

namespace SpellmixingStates
{
namespace ResetActions
{
ResetRound::ResetRound(FsmBase* machine)
    : machine(machine)
    , alive(std::make_shared<bool>(true))
{
}

ResetRound::~ResetRound()
{
    *alive = false;
}

void ResetRound::onStart()
{
    // This copy of the flag survives if handling the event destroys the action, so finish is only
    // called on a live object.
    const std::shared_ptr<bool> stillAlive = alive;
    if (machine)
        machine->processEvent(SpellmixingEvents::ResetCurrentRound());
    if (*stillAlive)
        finish();
}

EndReset::EndReset(FsmBase* machine)
    : machine(machine)
{
}

void EndReset::onStart()
{
    if (machine)
        machine->postDeferredEvent(SpellmixingEvents::ResetComplete());
}
}
}

std::unique_ptr<CutsceneAction> createResetAction(const TiXmlElement* element, const std::string& /*filePath*/,
                                                  Scene* /*scene*/, const TiXmlElement*& followUpElement)
{
    if (element->ValueStr() == "reset_round")
    {
        // Each element stands alone, so the follow-up is the element itself.
        followUpElement = element;
        return std::unique_ptr<CutsceneAction>(new SpellmixingStates::ResetActions::ResetRound(fsm));
    }
    if (element->ValueStr() == "end_reset")
    {
        followUpElement = element;
        return std::unique_ptr<CutsceneAction>(new SpellmixingStates::ResetActions::EndReset(fsm));
    }
    return nullptr;
}
