#include "game/scripting/ScriptApi.h"

#include "game/scripting/ScriptAnimations.h"
#include "game/scripting/ScriptBlockedWell.h"
#include "game/scripting/ScriptDialogs.h"
#include "game/scripting/ScriptGameFlow.h"
#include "game/scripting/ScriptHints.h"
#include "game/scripting/ScriptInventory.h"
#include "game/scripting/ScriptMath.h"
#include "game/scripting/ScriptNavigation.h"
#include "game/scripting/ScriptObjects.h"

#include <lua.hpp>

#include <algorithm>
#include <utility>
#include <vector>

namespace
{
const ScriptApiEntry entries[] = {
    // 1-22. Objects: state, flags, looks, animations and particles (entry 1, the string-table lookup, belongs to the text functions)
    {"getString", guardedScriptFunction<scriptGetString>},
    {"gotoState", guardedScriptFunction<scriptGotoState>},
    {"isInState", guardedScriptFunction<scriptIsInState>},
    {"isObjectFsmInitialized", guardedScriptFunction<scriptIsObjectFsmInitialized>},
    {"playAnimation", guardedScriptFunction<scriptPlayAnimation>},
    {"stopAnimation", guardedScriptFunction<scriptStopAnimation>},
    {"rewindAnimation", guardedScriptFunction<scriptRewindAnimation>},
    {"removeAnimation", guardedScriptFunction<scriptRemoveAnimation>},
    {"setEnabled", guardedScriptFunction<scriptSetEnabled>},
    {"setVisible", guardedScriptFunction<scriptSetVisible>},
    {"setInteractive", guardedScriptFunction<scriptSetInteractive>},
    {"setTexture", guardedScriptFunction<scriptSetTexture>},
    {"setCursor", guardedScriptFunction<scriptSetCursor>},
    {"setDefaultCursor", guardedScriptFunction<scriptSetDefaultCursor>},
    {"setTimer", guardedScriptFunction<scriptSetTimer>},
    {"getAlpha", guardedScriptFunction<scriptGetAlpha>},
    {"setAlpha", guardedScriptFunction<scriptSetAlpha>},
    {"playTreeAnimation", guardedScriptFunction<scriptPlayTreeAnimation>},
    {"stopTreeAnimation", guardedScriptFunction<scriptStopTreeAnimation>},
    {"rewindTreeAnimation", guardedScriptFunction<scriptRewindTreeAnimation>},
    {"setParticleEmittersEnabled", guardedScriptFunction<scriptSetParticleEmittersEnabled>},
    {"requestParticlesPresim", guardedScriptFunction<scriptRequestParticlesPresim>},
    // 23-52. Navigation and flow
    {"gotoLocation", guardedScriptFunction<scriptGotoLocation>},
    {"gotoInSet", guardedScriptFunction<scriptGotoInSet>},
    {"gotoCarriage", guardedScriptFunction<scriptGotoCarriage>},
    {"gotoMinigameBanishSpirits", guardedScriptFunction<scriptGotoMinigame<FsmEvents::GotoMinigameBanishSpirits>>},
    {"gotoMinigameGraveyardGrease", guardedScriptFunction<scriptGotoMinigame<FsmEvents::GotoMinigameGraveyardGrease>>},
    {"gotoMinigameSpiritRevealingMixture", guardedScriptFunction<scriptGotoMinigame<FsmEvents::GotoMinigameSpiritRevealingMixture>>},
    {"gotoMinigameAconiteAntidote", guardedScriptFunction<scriptGotoMinigame<FsmEvents::GotoMinigameAconiteAntidote>>},
    {"gotoMinigameVoodooDoll", guardedScriptFunction<scriptGotoMinigame<FsmEvents::GotoMinigameVoodooDoll>>},
    {"gotoMinigameWindowCleaning", guardedScriptFunction<scriptGotoMinigame<FsmEvents::GotoMinigameWindowCleaning>>},
    {"gotoMinigameHexBones", guardedScriptFunction<scriptGotoMinigame<FsmEvents::GotoMinigameHexBones>>},
    {"gotoMinigameOuijiBoard", guardedScriptFunction<scriptGotoMinigame<FsmEvents::GotoMinigameOuijiBoard>>},
    {"gotoMinigamePiano", guardedScriptFunction<scriptGotoMinigame<FsmEvents::GotoMinigamePiano>>},
    {"gotoMinigameDoveCote", guardedScriptFunction<scriptGotoMinigame<FsmEvents::GotoMinigameDoveCote>>},
    {"gotoMinigameRats", guardedScriptFunction<scriptGotoMinigame<FsmEvents::GotoMinigameRats>>},
    {"gotoMinigameCellarDoors", guardedScriptFunction<scriptGotoMinigame<FsmEvents::GotoMinigameCellarDoors>>},
    {"gotoMinigameSortApothecaryItems", guardedScriptFunction<scriptGotoMinigame<FsmEvents::GotoMinigameSortApothecaryItems>>},
    {"gotoMinigameSpiritLock", guardedScriptFunction<scriptGotoMinigame<FsmEvents::GotoMinigameSpiritLock>>},
    {"gotoMinigameBlockedWell", guardedScriptFunction<scriptGotoMinigame<FsmEvents::GotoMinigameBlockedWell>>},
    {"gotoMinigameSail", guardedScriptFunction<scriptGotoMinigame<FsmEvents::GotoMinigameSail>>},
    {"gotoMinigameLeeches", guardedScriptFunction<scriptGotoMinigame<FsmEvents::GotoMinigameLeeches>>},
    {"gotoMinigameCemeteryGate", guardedScriptFunction<scriptGotoMinigame<FsmEvents::GotoMinigameCemeteryGate>>},
    {"gotoMinigameVoodooCircle", guardedScriptFunction<scriptGotoMinigame<FsmEvents::GotoMinigameVoodooCircle>>},
    {"gotoMinigameSkullsObey", guardedScriptFunction<scriptGotoMinigame<FsmEvents::GotoMinigameSkullsObey>>},
    {"gotoRevealSpiritsMode", guardedScriptFunction<scriptGotoRevealSpiritsMode>},
    {"gotoHob", guardedScriptFunction<scriptGotoHob>},
    {"gotoCutscene", guardedScriptFunction<scriptGotoCutscene>},
    {"exitMinigame", guardedScriptFunction<scriptExitMinigame>},
    {"skipMinigame", guardedScriptFunction<scriptSkipMinigame>},
    {"allowZoneAccess", guardedScriptFunction<scriptAllowZoneAccess>},
    {"disallowZoneAccess", guardedScriptFunction<scriptDisallowZoneAccess>},
    // 53-58. Dialogs
    {"showDialog", guardedScriptFunction<scriptShowDialog>},
    {"showMessageDialog", guardedScriptFunction<scriptShowMessageDialog>},
    {"showMessageDialogWithImage", guardedScriptFunction<scriptShowMessageDialogWithImage>},
    {"showMessageDialogWithSound", guardedScriptFunction<scriptShowMessageDialogWithSound>},
    {"showTalkingFaceDialog", guardedScriptFunction<scriptShowTalkingFaceDialog>},
    {"showConfirmationDialog", guardedScriptFunction<scriptShowConfirmationDialog>},
    // 59-72. Inventory and books
    {"addInventoryObject", guardedScriptFunction<scriptAddInventoryObject>},
    {"removeInventoryObject", guardedScriptFunction<scriptRemoveInventoryObject>},
    {"reAddInventoryObject", guardedScriptFunction<scriptReAddInventoryObject>},
    {"hasInventoryObject", guardedScriptFunction<scriptHasInventoryObject>},
    {"wasInventoryObjectFound", guardedScriptFunction<scriptWasInventoryObjectFound>},
    {"isSpellBookEnabled", guardedScriptFunction<scriptIsSpellBookEnabled>},
    {"enableSpellBook", guardedScriptFunction<scriptEnableSpellBook>},
    {"isSpellEnabled", guardedScriptFunction<scriptIsSpellEnabled>},
    {"enableSpell", guardedScriptFunction<scriptEnableSpell>},
    {"openSpellBook", guardedScriptFunction<scriptOpenSpellBook>},
    {"isPlantBookEnabled", guardedScriptFunction<scriptIsPlantBookEnabled>},
    {"enablePlantBook", guardedScriptFunction<scriptEnablePlantBook>},
    {"enablePlantBookPage", guardedScriptFunction<scriptEnablePlantBookPage>},
    {"enableJournalPage", guardedScriptFunction<scriptEnableJournalPage>},
    // 73-162. Minigame queries
    {"wasMinigameEnteredBanishSpirits", nullptr},
    {"wasMinigameEnteredGraveyardGrease", nullptr},
    {"wasMinigameEnteredSpiritRevealingMixture", nullptr},
    {"wasMinigameEnteredAconiteAntidote", nullptr},
    {"wasMinigameEnteredVoodooDoll", nullptr},
    {"wasMinigameEnteredWindowCleaning", nullptr},
    {"wasMinigameEnteredHexBones", nullptr},
    {"wasMinigameEnteredOuijiBoard", nullptr},
    {"wasMinigameEnteredPiano", nullptr},
    {"wasMinigameEnteredDoveCote", nullptr},
    {"wasMinigameEnteredRats", nullptr},
    {"wasMinigameEnteredCellarDoors", nullptr},
    {"wasMinigameEnteredSortApothecaryItems", nullptr},
    {"wasMinigameEnteredSpiritLock", nullptr},
    {"wasMinigameEnteredBlockedWell", nullptr},
    {"wasMinigameEnteredSail", nullptr},
    {"wasMinigameEnteredLeeches", nullptr},
    {"wasMinigameEnteredCemeteryGate", nullptr},
    {"wasMinigameEnteredVoodooCircle", nullptr},
    {"wasMinigameEnteredSkullsObey", nullptr},
    {"isMinigameStartedHexBones", nullptr},
    {"isMinigameFinishedBanishSpirits", nullptr},
    {"isMinigameFinishedGraveyardGrease", nullptr},
    {"isMinigameFinishedSpiritRevealingMixture", nullptr},
    {"isMinigameFinishedAconiteAntidote", nullptr},
    {"isMinigameFinishedVoodooDoll", nullptr},
    {"isMinigameFinishedWindowCleaning", nullptr},
    {"isMinigameFinishedHexBones", nullptr},
    {"isMinigameFinishedOuijiBoard", nullptr},
    {"isMinigameFinishedPiano", nullptr},
    {"isMinigameFinishedDoveCote", nullptr},
    {"isMinigameFinishedRats", nullptr},
    {"isMinigameFinishedCellarDoors", nullptr},
    {"isMinigameFinishedSortApothecaryItems", nullptr},
    {"isMinigameFinishedSpiritLock", nullptr},
    {"isMinigameFinishedBlockedWell", nullptr},
    {"isMinigameFinishedSail", nullptr},
    {"isMinigameFinishedLeeches", nullptr},
    {"isMinigameFinishedCemeteryGate", nullptr},
    {"isMinigameFinishedVoodooCircle", nullptr},
    {"isMinigameFinishedSkullsObey", nullptr},
    {"isMinigameFinishedRevealSpirits", nullptr},
    {"isMinigameFinishedWithoutReward_OuijiBoard", nullptr},
    {"isMinigameFinishedWithoutReward_Piano", nullptr},
    {"isMinigameFinishedWithoutReward_SortApothecaryItems", nullptr},
    {"isMinigameFinishedWithoutReward_Leeches", nullptr},
    {"isMinigameFinishedWithoutReward_SkullsObey", nullptr},
    {"isIngredientUsedBanishSpirits", nullptr},
    {"isBottleUsedBanishSpirits", nullptr},
    {"isIngredientUsedGraveyardGrease", nullptr},
    {"isBottleUsedGraveyardGrease", nullptr},
    {"isIngredientUsedSpiritRevealingMixture", nullptr},
    {"isBottleUsedSpiritRevealingMixture", nullptr},
    {"isIngredientUsedAconiteAntidote", nullptr},
    {"isBottleUsedAconiteAntidote", nullptr},
    {"isIngredientUsedVoodooDoll", nullptr},
    {"isIngredientMixedBanishSpirits", nullptr},
    {"isIngredientMixedGraveyardGrease", nullptr},
    {"isIngredientMixedSpiritRevealingMixture", nullptr},
    {"isIngredientMixedAconiteAntidote", nullptr},
    {"isLoaEmptyBanishSpirits", nullptr},
    {"isLoaEmptyGraveyardGrease", nullptr},
    {"isLoaEmptySpiritRevealingMixture", nullptr},
    {"isLoaEmptyAconiteAntidote", nullptr},
    {"isLoaFullBanishSpirits", nullptr},
    {"isLoaFullGraveyardGrease", nullptr},
    {"isLoaFullSpiritRevealingMixture", nullptr},
    {"isLoaFullAconiteAntidote", nullptr},
    {"isMixingBanishSpirits", nullptr},
    {"isMixingGraveyardGrease", nullptr},
    {"isMixingSpiritRevealingMixture", nullptr},
    {"isMixingAconiteAntidote", nullptr},
    {"isMixedBanishSpirits", nullptr},
    {"isMixedGraveyardGrease", nullptr},
    {"isMixedSpiritRevealingMixture", nullptr},
    {"isMixedAconiteAntidote", nullptr},
    {"isMixturePouredBanishSpirits", nullptr},
    {"isMixturePouredGraveyardGrease", nullptr},
    {"isMixturePouredSpiritRevealingMixture", nullptr},
    {"isMixturePouredAconiteAntidote", nullptr},
    {"blockedWell_isNameKnown", guardedScriptFunction<scriptBlockedWellIsNameKnown>},
    {"blockedWell_addKnownName", guardedScriptFunction<scriptBlockedWellAddKnownName>},
    {"blockedWell_isNameSpelled", guardedScriptFunction<scriptBlockedWellIsNameSpelled>},
    {"blockedWell_getNumSpelledNames", guardedScriptFunction<scriptBlockedWellGetNumSpelledNames>},
    {"voodooCircle_isCircleCleared", nullptr},
    {"voodooCircle_isCircleDrawn", nullptr},
    {"voodooCircle_getIngredientSlot", nullptr},
    {"sail_isFabricFit", nullptr},
    {"voodooDoll_areIngredientsReady", nullptr},
    {"revealSpirits_finish", nullptr},
    // 163-174. Hints, tutorials, sound and log ("log", "logWarning" and "logError" share one function)
    {"showHint", guardedScriptFunction<scriptShowHint>},
    {"enableLocationHint", guardedScriptFunction<scriptEnableLocationHint>},
    {"disableLocationHint", guardedScriptFunction<scriptDisableLocationHint>},
    {"isLocationHintUsed", guardedScriptFunction<scriptIsLocationHintUsed>},
    {"rechargeHintBottle", guardedScriptFunction<scriptRechargeHintBottle>},
    {"startTutorials", guardedScriptFunction<scriptStartTutorials>},
    {"showTutorialHint", guardedScriptFunction<scriptShowTutorialHint>},
    {"playSound", guardedScriptFunction<scriptPlaySound>},
    {"playEnvSound", guardedScriptFunction<scriptPlayEnvSound>},
    {"log", guardedScriptFunction<scriptLog>},
    {"logWarning", guardedScriptFunction<scriptLog>},
    {"logError", guardedScriptFunction<scriptLog>},
    // 175-181. Flow ("tallyhookGoodItemAction" and "tallyhookWrongItemAction" share one function)
    {"addAnywhereAppliable", guardedScriptFunction<scriptAddAnywhereAppliable>},
    {"removeAnywhereAppliable", guardedScriptFunction<scriptRemoveAnywhereAppliable>},
    {"setCurrentChapter", guardedScriptFunction<scriptSetCurrentChapter>},
    {"tallyhookSnakeBitten", guardedScriptFunction<scriptTallyhookSnakeBitten>},
    {"tallyhookGoodItemAction", guardedScriptFunction<scriptTallyhookItemAction>},
    {"tallyhookWrongItemAction", guardedScriptFunction<scriptTallyhookItemAction>},
    {"endGame", guardedScriptFunction<scriptEndGame>},
};

std::vector<std::pair<std::string, ScriptFunction>>& addedFunctions()
{
    static std::vector<std::pair<std::string, ScriptFunction>> functions;
    return functions;
}

int registerAll(lua_State* lua)
{
    openScriptMath(lua);
    for (const ScriptApiEntry& entry : entries)
    {
        if (!entry.function)
            continue;
        lua_pushcclosure(lua, entry.function, 0);
        lua_setfield(lua, LUA_GLOBALSINDEX, entry.name);
    }
    for (const auto& added : addedFunctions())
    {
        lua_pushcclosure(lua, added.second, 0);
        lua_setfield(lua, LUA_GLOBALSINDEX, added.first.c_str());
    }
    return 0;
}
}

int callScriptFunctionGuarded(lua_State* lua, ScriptFunction function)
{
    const int top = lua_gettop(lua);
    try
    {
        return function(lua);
    }
    catch (void*)
    {
        // The Lua library is built as C++ and throws its errors as pointers (out of memory, in practice).
        throw;
    }
    catch (...)
    {
        // Script functions fail silently: whatever went wrong, the script goes on without a result.
        lua_settop(lua, top);
        return 0;
    }
}

const ScriptApiEntry* scriptApiEntries()
{
    return entries;
}

std::size_t scriptApiEntryCount()
{
    return sizeof(entries) / sizeof(entries[0]);
}

bool registerScriptApi(lua_State* lua)
{
    return lua_cpcall(lua, registerAll, nullptr) == 0;
}

ScopedScriptFunction::ScopedScriptFunction(std::string name, ScriptFunction function)
    : name(std::move(name))
{
    addedFunctions().emplace_back(this->name, function);
}

ScopedScriptFunction::~ScopedScriptFunction()
{
    auto& functions = addedFunctions();
    auto found = std::find_if(functions.rbegin(), functions.rend(),
                              [this](const std::pair<std::string, ScriptFunction>& added) { return added.first == name; });
    if (found != functions.rend())
        functions.erase(std::next(found).base());
}
