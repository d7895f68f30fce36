#pragma once

#include "game/minigames/MinigameReturnTarget.h"
#include "game/minigames/mixing/SimpleSpellmixingTyped.h"

namespace Gamecore
{
namespace Minigames
{
namespace Spellmixing
{
namespace SpiritRevealingMixture
{
class Config;
class Minigame;
}
}
}
}

namespace FsmStates
{
// The spirit-revealing mixture: moonwater and salt mixed in the mortar and poured into the tin can.
// The three simple potions share one return target.
struct MinigameSpiritRevealingMixture : SimpleSpellmixingTyped<MinigameSpiritRevealingMixture>
{
    static MinigameReturnTarget& returnTarget;
    static const MinigameSettings settings;
    static const char* const spellName;

    // The game data's model (a spare one without a running game), the configuration, the hints.
    static Gamecore::Minigames::Spellmixing::ModelBase& findModel();
    static const Gamecore::Minigames::Spellmixing::Config& configuration();
    static const SpellmixingUtils::HintProvider& hints();

    explicit MinigameSpiritRevealingMixture(my_context context) : SimpleSpellmixingTyped(context) {}
};
}
