/*
 * Supplies the aconite antidote's parts to the shared simple-potion code. These are its settings,
 * the shared return target, the model kept in GameData, the configuration singleton, a fixed hint
 * provider and the location's entry function.
 */
#include "game/minigames/aconite_antidote/MinigameAconiteAntidote.h"

#include "game/minigames/mixing/Config.h"
#include "game/minigames/mixing/SimplePotionEntries.h"
#include "game/minigames/mixing/SimplePotionHints.h"
#include "game/minigames/mixing/SimplePotionModel.h"

// This reference is bound to the shared target, so starting any simple potion overwrites the way
// back of the others.
FsmStates::MinigameReturnTarget& FsmStates::MinigameAconiteAntidote::returnTarget = FsmStates::simpleSpellmixingReturnTarget;

const FsmStates::MinigameSettings FsmStates::MinigameAconiteAntidote::settings = {"scene_ssm", "_spellmixing_aconite_antidote", "spellmixing", "0600"};

const char* const FsmStates::MinigameAconiteAntidote::spellName = "aconite_antidote";

Gamecore::Minigames::Spellmixing::ModelBase& FsmStates::MinigameAconiteAntidote::findModel()
{
    // The potion is selected by a pointer to its GameData member.
    return SpellmixingUtils::simplePotionModel(&GameData::aconiteAntidote, configuration());
}

const Gamecore::Minigames::Spellmixing::Config& FsmStates::MinigameAconiteAntidote::configuration()
{
    return Gamecore::Minigames::Spellmixing::AconiteAntidote::Config::instance();
}

const SpellmixingUtils::HintProvider& FsmStates::MinigameAconiteAntidote::hints()
{
    // The provider is built on the first call and reused on every later one.
    static const SpellmixingUtils::SimplePotionHints provider("aconite_antidote", "can_in_the_middle");
    return provider;
}

FsmStates::sc::result FsmStates::enterAconiteAntidote(Location& location)
{
    // The location enters this minigame through the shared enterMinigame template.
    return Location::enterMinigame<MinigameAconiteAntidote>(location);
}
