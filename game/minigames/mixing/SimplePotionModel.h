#pragma once

#include "game/data/GameData.h"
#include "game/minigames/mixing/ModelBase.h"

#include <memory>

namespace SpellmixingUtils
{
// The running game's model of a simple potion, kept in the game data member given; without a running
// game, a spare model of the same kind built on the configuration.
template <class Minigame>
Gamecore::Minigames::Spellmixing::ModelBase& simplePotionModel(std::unique_ptr<Minigame> GameData::*member,
                                                               const Gamecore::Minigames::Spellmixing::Config& config)
{
    if (gameData && gameData->*member)
        return *(gameData->*member);
    static Minigame spare(config);
    return spare;
}
}
