#pragma once

#include "game/minigames/MinigameReturnTarget.h"
#include "game/minigames/mixing/MixingTraits.h"
#include "game/minigames/mixing/SimpleSpellmixingTyped.h"

namespace Gamecore
{
namespace Minigames
{
namespace Spellmixing
{
class Config;
class ModelBase;
}
}
}

namespace FsmStates
{
struct MinigameBanishSpirits;
namespace BanishSpiritsStates
{
struct Control;
namespace ControlStates
{
struct Init;
}
}
}

namespace SpellmixingStates
{
// Banish spirits mixes in its own control region, returns to its own Init, and does not wait for the
// ingredients standing on its side table before it offers the skip meter.
template <>
struct MixingTraits<FsmStates::MinigameBanishSpirits>
{
    typedef FsmStates::BanishSpiritsStates::Control Control;
    typedef FsmStates::BanishSpiritsStates::ControlStates::Init Init;

    // An ingredient of the page that names an inventory object, is neither container nor special, and
    // is one of the configured ingredients taken from the table.
    static bool isExemptFromSpell(const Gamecore::SpellIngredient& ingredient,
                                  const Gamecore::Minigames::Spellmixing::Config& config);
};
}

namespace FsmStates
{
// The banish spirits potion: graveyard ash and holy water from the side table, the poisoned apple
// from the inventory, mixed in the mortar and poured into the bottle, which is then tied with the red
// string. Its top state is the simple potions' with the scene "scene_sm01"; the finish is no win (a
// skip reports 1, anything else no reason), a skip also takes the red string, and every entry offers
// the spell-mixing tutorial bubble.
struct MinigameBanishSpirits : SimpleSpellmixingTyped<MinigameBanishSpirits>
{
    static MinigameReturnTarget& returnTarget;
    static const MinigameSettings settings;
    static const char* const spellName;

    // The game data's model (a spare one without a running game), the configuration; the hints are
    // fixed in the minigame.
    static Gamecore::Minigames::Spellmixing::ModelBase& findModel();
    static const Gamecore::Minigames::Spellmixing::Config& configuration();
    static const SpellmixingUtils::HintProvider& hints();

    explicit MinigameBanishSpirits(my_context context);

    void afterSolved() override;
};
}

#include "game/minigames/banish_spirits/BanishSpiritsStates.h"
