#pragma once

#include "game/minigames/MinigameReturnTarget.h"
#include "game/minigames/mixing/SimpleSpellmixingTyped.h"

namespace Gamecore
{
namespace Minigames
{
namespace Spellmixing
{
namespace AconiteAntidote
{
class Config;
class Minigame;
}
}
}
}

namespace FsmStates
{
// The aconite antidote: aconite and honey mixed in the mortar and poured into the vial.
// The three simple potions share one return target.
struct MinigameAconiteAntidote : SimpleSpellmixingTyped<MinigameAconiteAntidote>
{
    static MinigameReturnTarget& returnTarget;
    static const MinigameSettings settings;
    static const char* const spellName;

    // The game data's model (a spare one without a running game), the configuration, the hints.
    static Gamecore::Minigames::Spellmixing::ModelBase& findModel();
    static const Gamecore::Minigames::Spellmixing::Config& configuration();
    static const SpellmixingUtils::HintProvider& hints();

    explicit MinigameAconiteAntidote(my_context context) : SimpleSpellmixingTyped(context) {}
};
}
