/*
 * Binds the spirit-revealing mixture to the shared simple-spellmixing state. Static members supply
 * the return target, the scene settings, the spell name, a model built from the game data's record
 * with this potion's configuration, and its hint provider. The entry function enters it as a
 * minigame from a location.
 */
#include "game/minigames/spirit_revealing_mixture/MinigameSpiritRevealingMixture.h"

#include "game/minigames/mixing/Config.h"
#include "game/minigames/mixing/SimplePotionEntries.h"
#include "game/minigames/mixing/SimplePotionHints.h"
#include "game/minigames/mixing/SimplePotionModel.h"

FsmStates::MinigameReturnTarget& FsmStates::MinigameSpiritRevealingMixture::returnTarget = FsmStates::simpleSpellmixingReturnTarget;

const FsmStates::MinigameSettings FsmStates::MinigameSpiritRevealingMixture::settings = {"scene_ssm", "_spellmixing_reveal_spirits", "spellmixing", "0600"};

const char* const FsmStates::MinigameSpiritRevealingMixture::spellName = "spirit_revealing_mixture";

Gamecore::Minigames::Spellmixing::ModelBase& FsmStates::MinigameSpiritRevealingMixture::findModel()
{
    // The model comes from the game data's spiritRevealingMixture record and the same Config
    // instance that configuration() returns.
    return SpellmixingUtils::simplePotionModel(&GameData::spiritRevealingMixture, configuration());
}

const Gamecore::Minigames::Spellmixing::Config& FsmStates::MinigameSpiritRevealingMixture::configuration()
{
    return Gamecore::Minigames::Spellmixing::SpiritRevealingMixture::Config::instance();
}

const SpellmixingUtils::HintProvider& FsmStates::MinigameSpiritRevealingMixture::hints()
{
    // Function-local static: built on the first call and returned by reference afterwards, so
    // every caller shares one provider.
    static const SpellmixingUtils::SimplePotionHints provider("spirit_revealing_mixture", "can_in_the_middle");
    return provider;
}

FsmStates::sc::result FsmStates::enterSpiritRevealingMixture(Location& location)
{
    return Location::enterMinigame<MinigameSpiritRevealingMixture>(location);
}
