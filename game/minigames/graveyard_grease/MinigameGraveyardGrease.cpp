#include "game/minigames/graveyard_grease/MinigameGraveyardGrease.h"

#include "game/data/GameData.h"
#include "game/minigames/mixing/Config.h"
#include "game/minigames/mixing/SimplePotionEntries.h"
#include "game/minigames/mixing/ModelBase.h"

#include <string>

namespace
{
class HintProviderGraveyardGrease final : public SpellmixingUtils::HintProvider
{
public:
    // The bowl clicked while an ingredient is carried to the mortar.
    Key hintForUnusedClick(const SpellmixingEvents::SceneObjectClicked& event) const override
    {
        if (event.id != Gamecore::Minigames::Spellmixing::SceneObjectIds::bottleInLoa || !fsm ||
            !fsm->state_downcast<const SpellmixingStates::ApplyIngredientToMortar<FsmStates::MinigameGraveyardGrease>*>())
            return boost::none;
        return key("wrong_bowl");
    }
    Key hintMissingBottle() const override { return key("need_bowl"); }
    Key hintWrongLoaSlotForIngredient() const override { return key("bowl_in_the_middle"); }
    Key hintWrongLoaSlotForBottle() const override { return key("bowl_in_the_middle"); }
    Key hintMixtureReady() const override { return key("successful_mixing"); }

private:
    static Key key(const char* name) { return Name<StringBase>(std::string("spellmixing/graveyard_grease/hints/") + name); }
};
}

FsmStates::MinigameReturnTarget& FsmStates::MinigameGraveyardGrease::returnTarget = FsmStates::simpleSpellmixingReturnTarget;

const FsmStates::MinigameSettings FsmStates::MinigameGraveyardGrease::settings = {"scene_ssm", "_spellmixing_graveyard_grease", "spellmixing", "0600"};

const char* const FsmStates::MinigameGraveyardGrease::spellName = "graveyard_grease";

Gamecore::Minigames::Spellmixing::ModelBase& FsmStates::MinigameGraveyardGrease::findModel()
{
    if (gameData && gameData->graveyardGrease)
        return *gameData->graveyardGrease;
    static Gamecore::Minigames::Spellmixing::GraveyardGrease::Minigame spare(configuration());
    return spare;
}

const Gamecore::Minigames::Spellmixing::Config& FsmStates::MinigameGraveyardGrease::configuration()
{
    return Gamecore::Minigames::Spellmixing::GraveyardGrease::Config::instance();
}

const SpellmixingUtils::HintProvider& FsmStates::MinigameGraveyardGrease::hints()
{
    static const HintProviderGraveyardGrease provider;
    return provider;
}

FsmStates::sc::result FsmStates::enterGraveyardGrease(Location& location)
{
    return Location::enterMinigame<MinigameGraveyardGrease>(location);
}
