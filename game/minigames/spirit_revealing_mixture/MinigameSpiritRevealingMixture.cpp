#include "game/minigames/spirit_revealing_mixture/MinigameSpiritRevealingMixture.h"

#include "game/data/GameData.h"
#include "game/minigames/mixing/Config.h"
#include "game/minigames/mixing/SimplePotionEntries.h"
#include "game/minigames/mixing/ModelBase.h"

#include <string>

namespace
{
class HintProviderSpiritRevealingMixture final : public SpellmixingUtils::HintProvider
{
public:
    Key hintMissingBottle() const override { return key("need_bowl"); }
    Key hintWrongLoaSlotForIngredient() const override { return key("can_in_the_middle"); }
    Key hintWrongLoaSlotForBottle() const override { return key("can_in_the_middle"); }
    Key hintMixtureReady() const override { return key("successful_mixing"); }

private:
    static Key key(const char* name) { return Name<StringBase>(std::string("spellmixing/spirit_revealing_mixture/hints/") + name); }
};
}

FsmStates::MinigameReturnTarget& FsmStates::MinigameSpiritRevealingMixture::returnTarget = FsmStates::simpleSpellmixingReturnTarget;

const FsmStates::MinigameSettings FsmStates::MinigameSpiritRevealingMixture::settings = {"scene_ssm", "_spellmixing_reveal_spirits", "spellmixing", "0600"};

const char* const FsmStates::MinigameSpiritRevealingMixture::spellName = "spirit_revealing_mixture";

Gamecore::Minigames::Spellmixing::ModelBase& FsmStates::MinigameSpiritRevealingMixture::findModel()
{
    if (gameData && gameData->spiritRevealingMixture)
        return *gameData->spiritRevealingMixture;
    static Gamecore::Minigames::Spellmixing::SpiritRevealingMixture::Minigame spare(configuration());
    return spare;
}

const Gamecore::Minigames::Spellmixing::Config& FsmStates::MinigameSpiritRevealingMixture::configuration()
{
    return Gamecore::Minigames::Spellmixing::SpiritRevealingMixture::Config::instance();
}

const SpellmixingUtils::HintProvider& FsmStates::MinigameSpiritRevealingMixture::hints()
{
    static const HintProviderSpiritRevealingMixture provider;
    return provider;
}

FsmStates::sc::result FsmStates::enterSpiritRevealingMixture(Location& location)
{
    return Location::enterMinigame<MinigameSpiritRevealingMixture>(location);
}
