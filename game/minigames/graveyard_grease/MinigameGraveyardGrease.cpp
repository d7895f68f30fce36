/*
 * Binds the graveyard grease potion to the shared simple-potion minigame with its scene settings,
 * spell name, shared return target, a model built from the game data's graveyard grease entry and
 * this potion's configuration, and a hint provider. The provider adds one hint, "wrong_bowl", for
 * a click on bottleInLoa while an ingredient is being applied to the mortar. The location enters
 * it through its generic minigame entry.
 */
#include "game/minigames/graveyard_grease/MinigameGraveyardGrease.h"

#include "game/minigames/mixing/Config.h"
#include "game/minigames/mixing/SimplePotionEntries.h"
#include "game/minigames/mixing/SimplePotionHints.h"
#include "game/minigames/mixing/SimplePotionModel.h"

namespace
{
class HintProviderGraveyardGrease final : public SpellmixingUtils::SimplePotionHints
{
public:
    HintProviderGraveyardGrease() : SimplePotionHints("graveyard_grease", "bowl_in_the_middle") {}

    // The bowl clicked while an ingredient is carried to the mortar.
    Key hintForUnusedClick(const SpellmixingEvents::SceneObjectClicked& event) const override
    {
        // No hint unless the clicked object is bottleInLoa and the attached machine is in this
        // minigame's ingredient-to-mortar step; boost::none means this provider has nothing to say
        // for the click.
        if (event.id != Gamecore::Minigames::Spellmixing::SceneObjectIds::bottleInLoa || !fsm ||
            !fsm->state_downcast<const SpellmixingStates::ApplyIngredientToMortar<FsmStates::MinigameGraveyardGrease>*>())
            return boost::none;
        return key("wrong_bowl");
    }
};
}

FsmStates::MinigameReturnTarget& FsmStates::MinigameGraveyardGrease::returnTarget = FsmStates::simpleSpellmixingReturnTarget;

const FsmStates::MinigameSettings FsmStates::MinigameGraveyardGrease::settings = {"scene_ssm", "_spellmixing_graveyard_grease", "spellmixing", "0600"};

const char* const FsmStates::MinigameGraveyardGrease::spellName = "graveyard_grease";

Gamecore::Minigames::Spellmixing::ModelBase& FsmStates::MinigameGraveyardGrease::findModel()
{
    return SpellmixingUtils::simplePotionModel(&GameData::graveyardGrease, configuration());
}

const Gamecore::Minigames::Spellmixing::Config& FsmStates::MinigameGraveyardGrease::configuration()
{
    return Gamecore::Minigames::Spellmixing::GraveyardGrease::Config::instance();
}

const SpellmixingUtils::HintProvider& FsmStates::MinigameGraveyardGrease::hints()
{
    // A function-local static, built on the first call and then shared by every later caller.
    static const HintProviderGraveyardGrease provider;
    return provider;
}

FsmStates::sc::result FsmStates::enterGraveyardGrease(Location& location)
{
    return Location::enterMinigame<MinigameGraveyardGrease>(location);
}
