#include "game/fsm/FsmBase.h"

#include "game/data/GameData.h"
#include "game/data/HintBottle.h"
#include "game/fsm/FsmEvents.h"
#include "game/screens/HudEvents.h"

#include <algorithm>
#include <iterator>

namespace
{
const int keyF1 = 112;
const int keyF2 = 113;
const int keyF4 = 115;
const int keyLeftOfOne = 192;
const int cheatKeys[] = {keyF4, keyF1, keyF2, keyLeftOfOne};

const int keyDown = 0;
const int keyUp = 1;
}

void FsmBase::refillHintBottle(Gamecore::HintBottle& bottle)
{
    if (bottle.charge < bottle.costPerHint)
        playEffectsSound("sound/sfx/sfx_hint_ready");
    bottle.charge = 1.0f;
    processEvent(HudEvents::UpdateHintSelectionDialog());
}

bool FsmBase::filterCheatKeys(int type, int key)
{
    if (std::find(std::begin(cheatKeys), std::end(cheatKeys), key) == std::end(cheatKeys))
        return false;
    if (type == keyDown)
    {
        heldCheatKeys.insert(key);
        return true;
    }
    if (type != keyUp)
        return false; // characters always reach the states
    // A release whose press the window never saw (it had no focus then) does nothing.
    if (heldCheatKeys.erase(key) == 0)
        return true;
    if (key == keyF1 && cheatsEnabled)
        processEvent(FsmEvents::CheatSkipCurrentActivity());
    if (key == keyF2 && cheatsEnabled && gameData)
        refillHintBottle(*gameData->hintBottle);
    // F4 and 192 are only kept from the states.
    return true;
}
