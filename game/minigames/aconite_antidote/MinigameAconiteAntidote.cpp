#include "game/minigames/aconite_antidote/MinigameAconiteAntidote.h"

#include "game/data/GameData.h"
#include "game/minigames/mixing/Config.h"
#include "game/minigames/mixing/SimplePotionEntries.h"
#include "game/minigames/mixing/ModelBase.h"

#include <string>

namespace
{
class HintProviderAconiteAntidote final : public SpellmixingUtils::HintProvider
{
public:
    Key hintMissingBottle() const override { return key("need_bowl"); }
    Key hintWrongLoaSlotForIngredient() const override { return key("can_in_the_middle"); }
    Key hintWrongLoaSlotForBottle() const override { return key("can_in_the_middle"); }
    Key hintMixtureReady() const override { return key("successful_mixing"); }

private:
    static Key key(const char* name) { return Name<StringBase>(std::string("spellmixing/aconite_antidote/hints/") + name); }
};
}

FsmStates::MinigameReturnTarget& FsmStates::MinigameAconiteAntidote::returnTarget = FsmStates::simpleSpellmixingReturnTarget;

const FsmStates::MinigameSettings FsmStates::MinigameAconiteAntidote::settings = {"scene_ssm", "_spellmixing_aconite_antidote", "spellmixing", "0600"};

const char* const FsmStates::MinigameAconiteAntidote::spellName = "aconite_antidote";

Gamecore::Minigames::Spellmixing::ModelBase& FsmStates::MinigameAconiteAntidote::findModel()
{
    if (gameData && gameData->aconiteAntidote)
        return *gameData->aconiteAntidote;
    static Gamecore::Minigames::Spellmixing::AconiteAntidote::Minigame spare(configuration());
    return spare;
}

const Gamecore::Minigames::Spellmixing::Config& FsmStates::MinigameAconiteAntidote::configuration()
{
    return Gamecore::Minigames::Spellmixing::AconiteAntidote::Config::instance();
}

const SpellmixingUtils::HintProvider& FsmStates::MinigameAconiteAntidote::hints()
{
    static const HintProviderAconiteAntidote provider;
    return provider;
}

FsmStates::sc::result FsmStates::enterAconiteAntidote(Location& location)
{
    return Location::enterMinigame<MinigameAconiteAntidote>(location);
}
