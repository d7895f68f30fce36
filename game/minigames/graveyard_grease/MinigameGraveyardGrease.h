#pragma once

#include "game/minigames/MinigameReturnTarget.h"
#include "game/minigames/mixing/SimpleSpellmixingTyped.h"

namespace Gamecore
{
namespace Minigames
{
namespace Spellmixing
{
namespace GraveyardGrease
{
class Config;
class Minigame;
}
}
}
}

namespace FsmStates
{
// The graveyard grease potion: lard and grave soil, then the crow feather, mixed in the mortar and poured into the bowl.
// The three simple potions share one return target.
struct MinigameGraveyardGrease : SimpleSpellmixingTyped<MinigameGraveyardGrease>
{
    static MinigameReturnTarget& returnTarget;
    static const MinigameSettings settings;
    static const char* const spellName;

    // The game data's model (a spare one without a running game), the configuration, the hints.
    static Gamecore::Minigames::Spellmixing::ModelBase& findModel();
    static const Gamecore::Minigames::Spellmixing::Config& configuration();
    static const SpellmixingUtils::HintProvider& hints();

    explicit MinigameGraveyardGrease(my_context context) : SimpleSpellmixingTyped(context) {}
};
}
