/*
 * Serves the gameplay scenario's overlays: text messages, tooltip, hint text and tutorial bubbles.
 * Each service first finds the live gameplay scenario state and does nothing, or answers false,
 * without it. The work is posted as a scenario event, so the states handle it after the event now
 * being processed.
 */
#include "game/fsm/Fsm.h"

#include "engine/sound/SoundFx.h"
#include "game/data/GameData.h"
#include "game/fsm/ScenarioEvents.h"
#include "game/fsm/states/Game.h"
#include "game/fsm/states/GameplayScenario.h"
#include "game/screens/hud/Hud.h"

namespace
{
// Types 13 and 15 may be offered again after they were shown; any other type is refused once it is
// in the shown set.
bool repeatableTutorialBubble(int type)
{
    return type == 13 || type == 15;
}
}

// Each find method asks a state class for its live instance; callers treat null as that state
// being absent.
FsmStates::GameplayScenario* Fsm::findGameplayScenario() const
{
    return FsmStates::GameplayScenario::live();
}

FsmStates::Game* Fsm::findGame() const
{
    return FsmStates::Game::live();
}

FsmStates::HudStates::Invisible* Fsm::findHudInvisible() const
{
    return FsmStates::HudStates::Invisible::live();
}

void Fsm::showTextMessage(const std::string& text, boost::optional<double> seconds)
{
    if (!findGameplayScenario())
        return;
    // The text and the count are kept before the listener hears of it and before the event is
    // posted.
    lastShownTextMessage = text;
    ++shownTextMessages;
    if (textMessageListener)
        textMessageListener(text);
    postEvent(ScenarioEvents::SetTextMessage(text, seconds));
    playEffectsSound("sound/sfx/sfx_reactive_pop_up");
}

void Fsm::removeTextMessage(bool respectMinimum)
{
    if (findGameplayScenario())
        postEvent(ScenarioEvents::RemoveTextMessage(respectMinimum));
}

void Fsm::setTooltip(int x, int y, const std::string& text)
{
    if (findGameplayScenario())
        postEvent(ScenarioEvents::SetTooltip(x, y, text));
}

void Fsm::setHint(const std::string& text, boost::optional<double> seconds)
{
    if (findGameplayScenario())
        postEvent(ScenarioEvents::SetHint(text, seconds));
}

void Fsm::removeHint(bool respectMinimum)
{
    if (findGameplayScenario())
        postEvent(ScenarioEvents::RemoveHint(respectMinimum));
}

// False when the scenario, game data or tutorials are missing, or a once-only type was already
// shown. True means only that the event was posted, e.g. type 13 is always posted while tutorials
// are on.
bool Fsm::showHintBubble(int type, boost::optional<Math::Vector3> point)
{
    if (!findGameplayScenario() || !gameData || !gameData->tutorialsEnabled)
        return false;
    if (!repeatableTutorialBubble(type) && gameData->shownTutorialBubbles.count(static_cast<std::uint32_t>(type)))
        return false;
    postEvent(ScenarioEvents::ShowHintBubble(type, point));
    return true;
}

void Fsm::hideHintBubble()
{
    if (findGameplayScenario())
        postEvent(ScenarioEvents::HideHintBubble());
}

bool Fsm::isOverHintDescription(int x, int y) const
{
    const FsmStates::GameplayScenario* scenario = findGameplayScenario();
    // False without a live scenario; otherwise the scenario decides.
    return scenario && scenario->isOverHintDescription(x, y);
}

bool Fsm::isOverHintBubble(int x, int y) const
{
    const FsmStates::GameplayScenario* scenario = findGameplayScenario();
    return scenario && scenario->isOverHintBubble(x, y);
}
