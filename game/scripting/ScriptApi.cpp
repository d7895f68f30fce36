/*
 * Builds the script API that every new interpreter receives, and the guard each API function runs
 * under. Each named entry pairs a global name with a guardedScriptFunction wrapper, which calls
 * the real function inside callScriptFunctionGuarded. That way a C++ exception ends the call with
 * no result, while Lua's own errors still unwind. registerScriptApi runs registerAll inside
 * lua_cpcall: it opens the math library, sets every entry that has a function as a global, then
 * sets the functions that live ScopedScriptFunction objects placed in a shared list. That list is
 * read only at registration, so a scoped function must exist before the interpreter is filled.
 */
#include "game/scripting/ScriptApi.h"

#include "game/scripting/ScriptAnimations.h"
#include "game/scripting/ScriptBlockedWell.h"
#include "game/scripting/ScriptDialogs.h"
#include "game/scripting/ScriptGameFlow.h"
#include "game/scripting/ScriptHints.h"
#include "game/scripting/ScriptInventory.h"
#include "game/scripting/ScriptMath.h"
#include "game/scripting/ScriptMinigames.h"
#include "game/scripting/ScriptNavigation.h"
#include "game/scripting/ScriptObjects.h"

#include <lua.hpp>

#include <algorithm>
#include <utility>
#include <vector>

namespace
{
// The order here is registration order, which scriptApiEntries exposes and the group comments
// number. The table holds 181 entries, the count the header states, but scriptApiEntryCount
// recomputes it from the array size, so adding or removing an entry means updating the header and
// the range comments by hand. Several names may map to the same function, as in the log and
// tallyhook groups: each name becomes its own global holding the same wrapper. Each template
// argument makes a distinct wrapper instantiation, so the minigame variants differ only in that
// argument.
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
    {"wasMinigameEnteredBanishSpirits", guardedScriptFunction<scriptWasMinigameEntered<ScriptMinigame::BanishSpirits>>},
    {"wasMinigameEnteredGraveyardGrease", guardedScriptFunction<scriptWasMinigameEntered<ScriptMinigame::GraveyardGrease>>},
    {"wasMinigameEnteredSpiritRevealingMixture", guardedScriptFunction<scriptWasMinigameEntered<ScriptMinigame::SpiritRevealingMixture>>},
    {"wasMinigameEnteredAconiteAntidote", guardedScriptFunction<scriptWasMinigameEntered<ScriptMinigame::AconiteAntidote>>},
    {"wasMinigameEnteredVoodooDoll", guardedScriptFunction<scriptWasMinigameEntered<ScriptMinigame::VoodooDoll>>},
    {"wasMinigameEnteredWindowCleaning", guardedScriptFunction<scriptWasMinigameEntered<ScriptMinigame::WindowCleaning>>},
    {"wasMinigameEnteredHexBones", guardedScriptFunction<scriptWasMinigameEntered<ScriptMinigame::HexBones>>},
    {"wasMinigameEnteredOuijiBoard", guardedScriptFunction<scriptWasMinigameEntered<ScriptMinigame::OuijiBoard>>},
    {"wasMinigameEnteredPiano", guardedScriptFunction<scriptWasMinigameEntered<ScriptMinigame::Piano>>},
    {"wasMinigameEnteredDoveCote", guardedScriptFunction<scriptWasMinigameEntered<ScriptMinigame::DoveCote>>},
    {"wasMinigameEnteredRats", guardedScriptFunction<scriptWasMinigameEntered<ScriptMinigame::Rats>>},
    {"wasMinigameEnteredCellarDoors", guardedScriptFunction<scriptWasMinigameEntered<ScriptMinigame::CellarDoors>>},
    {"wasMinigameEnteredSortApothecaryItems", guardedScriptFunction<scriptWasMinigameEntered<ScriptMinigame::SortApothecaryItems>>},
    {"wasMinigameEnteredSpiritLock", guardedScriptFunction<scriptWasMinigameEntered<ScriptMinigame::SpiritLock>>},
    {"wasMinigameEnteredBlockedWell", guardedScriptFunction<scriptWasMinigameEntered<ScriptMinigame::BlockedWell>>},
    {"wasMinigameEnteredSail", guardedScriptFunction<scriptWasMinigameEntered<ScriptMinigame::Sail>>},
    {"wasMinigameEnteredLeeches", guardedScriptFunction<scriptWasMinigameEntered<ScriptMinigame::Leeches>>},
    {"wasMinigameEnteredCemeteryGate", guardedScriptFunction<scriptWasMinigameEntered<ScriptMinigame::CemeteryGate>>},
    {"wasMinigameEnteredVoodooCircle", guardedScriptFunction<scriptWasMinigameEntered<ScriptMinigame::VoodooCircle>>},
    {"wasMinigameEnteredSkullsObey", guardedScriptFunction<scriptWasMinigameEntered<ScriptMinigame::SkullsObey>>},
    {"isMinigameStartedHexBones", guardedScriptFunction<scriptIsMinigameStartedHexBones>},
    {"isMinigameFinishedBanishSpirits", guardedScriptFunction<scriptIsMinigameFinished<ScriptMinigame::BanishSpirits>>},
    {"isMinigameFinishedGraveyardGrease", guardedScriptFunction<scriptIsMinigameFinished<ScriptMinigame::GraveyardGrease>>},
    {"isMinigameFinishedSpiritRevealingMixture", guardedScriptFunction<scriptIsMinigameFinished<ScriptMinigame::SpiritRevealingMixture>>},
    {"isMinigameFinishedAconiteAntidote", guardedScriptFunction<scriptIsMinigameFinished<ScriptMinigame::AconiteAntidote>>},
    {"isMinigameFinishedVoodooDoll", guardedScriptFunction<scriptIsMinigameFinished<ScriptMinigame::VoodooDoll>>},
    {"isMinigameFinishedWindowCleaning", guardedScriptFunction<scriptIsMinigameFinished<ScriptMinigame::WindowCleaning>>},
    {"isMinigameFinishedHexBones", guardedScriptFunction<scriptIsMinigameFinished<ScriptMinigame::HexBones>>},
    {"isMinigameFinishedOuijiBoard", guardedScriptFunction<scriptIsMinigameFinished<ScriptMinigame::OuijiBoard>>},
    {"isMinigameFinishedPiano", guardedScriptFunction<scriptIsMinigameFinished<ScriptMinigame::Piano>>},
    {"isMinigameFinishedDoveCote", guardedScriptFunction<scriptIsMinigameFinished<ScriptMinigame::DoveCote>>},
    {"isMinigameFinishedRats", guardedScriptFunction<scriptIsMinigameFinished<ScriptMinigame::Rats>>},
    {"isMinigameFinishedCellarDoors", guardedScriptFunction<scriptIsMinigameFinished<ScriptMinigame::CellarDoors>>},
    {"isMinigameFinishedSortApothecaryItems", guardedScriptFunction<scriptIsMinigameFinished<ScriptMinigame::SortApothecaryItems>>},
    {"isMinigameFinishedSpiritLock", guardedScriptFunction<scriptIsMinigameFinished<ScriptMinigame::SpiritLock>>},
    {"isMinigameFinishedBlockedWell", guardedScriptFunction<scriptIsMinigameFinished<ScriptMinigame::BlockedWell>>},
    {"isMinigameFinishedSail", guardedScriptFunction<scriptIsMinigameFinished<ScriptMinigame::Sail>>},
    {"isMinigameFinishedLeeches", guardedScriptFunction<scriptIsMinigameFinished<ScriptMinigame::Leeches>>},
    {"isMinigameFinishedCemeteryGate", guardedScriptFunction<scriptIsMinigameFinished<ScriptMinigame::CemeteryGate>>},
    {"isMinigameFinishedVoodooCircle", guardedScriptFunction<scriptIsMinigameFinished<ScriptMinigame::VoodooCircle>>},
    {"isMinigameFinishedSkullsObey", guardedScriptFunction<scriptIsMinigameFinished<ScriptMinigame::SkullsObey>>},
    {"isMinigameFinishedRevealSpirits", guardedScriptFunction<scriptIsMinigameFinished<ScriptMinigame::RevealSpirits>>},
    {"isMinigameFinishedWithoutReward_OuijiBoard", guardedScriptFunction<scriptIsMinigameFinishedWithoutReward<ScriptMinigame::OuijiBoard>>},
    {"isMinigameFinishedWithoutReward_Piano", guardedScriptFunction<scriptIsMinigameFinishedWithoutReward<ScriptMinigame::Piano>>},
    {"isMinigameFinishedWithoutReward_SortApothecaryItems", guardedScriptFunction<scriptIsMinigameFinishedWithoutReward<ScriptMinigame::SortApothecaryItems>>},
    {"isMinigameFinishedWithoutReward_Leeches", guardedScriptFunction<scriptIsMinigameFinishedWithoutReward<ScriptMinigame::Leeches>>},
    {"isMinigameFinishedWithoutReward_SkullsObey", guardedScriptFunction<scriptIsMinigameFinishedWithoutReward<ScriptMinigame::SkullsObey>>},
    {"isIngredientUsedBanishSpirits", guardedScriptFunction<scriptIsIngredientUsed<ScriptMinigame::BanishSpirits>>},
    {"isBottleUsedBanishSpirits", guardedScriptFunction<scriptIsBottleUsed<ScriptMinigame::BanishSpirits>>},
    {"isIngredientUsedGraveyardGrease", guardedScriptFunction<scriptIsIngredientUsed<ScriptMinigame::GraveyardGrease>>},
    {"isBottleUsedGraveyardGrease", guardedScriptFunction<scriptIsBottleUsed<ScriptMinigame::GraveyardGrease>>},
    {"isIngredientUsedSpiritRevealingMixture", guardedScriptFunction<scriptIsIngredientUsed<ScriptMinigame::SpiritRevealingMixture>>},
    {"isBottleUsedSpiritRevealingMixture", guardedScriptFunction<scriptIsBottleUsed<ScriptMinigame::SpiritRevealingMixture>>},
    {"isIngredientUsedAconiteAntidote", guardedScriptFunction<scriptIsIngredientUsed<ScriptMinigame::AconiteAntidote>>},
    {"isBottleUsedAconiteAntidote", guardedScriptFunction<scriptIsBottleUsed<ScriptMinigame::AconiteAntidote>>},
    {"isIngredientUsedVoodooDoll", guardedScriptFunction<scriptIsIngredientUsedVoodooDoll>},
    {"isIngredientMixedBanishSpirits", guardedScriptFunction<scriptIsIngredientMixed<ScriptMinigame::BanishSpirits>>},
    {"isIngredientMixedGraveyardGrease", guardedScriptFunction<scriptIsIngredientMixed<ScriptMinigame::GraveyardGrease>>},
    {"isIngredientMixedSpiritRevealingMixture", guardedScriptFunction<scriptIsIngredientMixed<ScriptMinigame::SpiritRevealingMixture>>},
    {"isIngredientMixedAconiteAntidote", guardedScriptFunction<scriptIsIngredientMixed<ScriptMinigame::AconiteAntidote>>},
    {"isLoaEmptyBanishSpirits", guardedScriptFunction<scriptIsLoaEmpty<ScriptMinigame::BanishSpirits>>},
    {"isLoaEmptyGraveyardGrease", guardedScriptFunction<scriptIsLoaEmpty<ScriptMinigame::GraveyardGrease>>},
    {"isLoaEmptySpiritRevealingMixture", guardedScriptFunction<scriptIsLoaEmpty<ScriptMinigame::SpiritRevealingMixture>>},
    {"isLoaEmptyAconiteAntidote", guardedScriptFunction<scriptIsLoaEmpty<ScriptMinigame::AconiteAntidote>>},
    {"isLoaFullBanishSpirits", guardedScriptFunction<scriptIsLoaFull<ScriptMinigame::BanishSpirits>>},
    {"isLoaFullGraveyardGrease", guardedScriptFunction<scriptIsLoaFull<ScriptMinigame::GraveyardGrease>>},
    {"isLoaFullSpiritRevealingMixture", guardedScriptFunction<scriptIsLoaFull<ScriptMinigame::SpiritRevealingMixture>>},
    {"isLoaFullAconiteAntidote", guardedScriptFunction<scriptIsLoaFull<ScriptMinigame::AconiteAntidote>>},
    {"isMixingBanishSpirits", guardedScriptFunction<scriptIsMixing<ScriptMinigame::BanishSpirits>>},
    {"isMixingGraveyardGrease", guardedScriptFunction<scriptIsMixing<ScriptMinigame::GraveyardGrease>>},
    {"isMixingSpiritRevealingMixture", guardedScriptFunction<scriptIsMixing<ScriptMinigame::SpiritRevealingMixture>>},
    {"isMixingAconiteAntidote", guardedScriptFunction<scriptIsMixing<ScriptMinigame::AconiteAntidote>>},
    {"isMixedBanishSpirits", guardedScriptFunction<scriptIsMixed<ScriptMinigame::BanishSpirits>>},
    {"isMixedGraveyardGrease", guardedScriptFunction<scriptIsMixed<ScriptMinigame::GraveyardGrease>>},
    {"isMixedSpiritRevealingMixture", guardedScriptFunction<scriptIsMixed<ScriptMinigame::SpiritRevealingMixture>>},
    {"isMixedAconiteAntidote", guardedScriptFunction<scriptIsMixed<ScriptMinigame::AconiteAntidote>>},
    {"isMixturePouredBanishSpirits", guardedScriptFunction<scriptIsMixturePoured<ScriptMinigame::BanishSpirits>>},
    {"isMixturePouredGraveyardGrease", guardedScriptFunction<scriptIsMixturePoured<ScriptMinigame::GraveyardGrease>>},
    {"isMixturePouredSpiritRevealingMixture", guardedScriptFunction<scriptIsMixturePoured<ScriptMinigame::SpiritRevealingMixture>>},
    {"isMixturePouredAconiteAntidote", guardedScriptFunction<scriptIsMixturePoured<ScriptMinigame::AconiteAntidote>>},
    {"blockedWell_isNameKnown", guardedScriptFunction<scriptBlockedWellIsNameKnown>},
    {"blockedWell_addKnownName", guardedScriptFunction<scriptBlockedWellAddKnownName>},
    {"blockedWell_isNameSpelled", guardedScriptFunction<scriptBlockedWellIsNameSpelled>},
    {"blockedWell_getNumSpelledNames", guardedScriptFunction<scriptBlockedWellGetNumSpelledNames>},
    {"voodooCircle_isCircleCleared", guardedScriptFunction<scriptVoodooCircleIsCircleCleared>},
    {"voodooCircle_isCircleDrawn", guardedScriptFunction<scriptVoodooCircleIsCircleDrawn>},
    {"voodooCircle_getIngredientSlot", guardedScriptFunction<scriptVoodooCircleGetIngredientSlot>},
    {"sail_isFabricFit", guardedScriptFunction<scriptSailIsFabricFit>},
    {"voodooDoll_areIngredientsReady", guardedScriptFunction<scriptVoodooDollAreIngredientsReady>},
    {"revealSpirits_finish", guardedScriptFunction<scriptRevealSpiritsFinish>},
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

// Holds the functions added by live ScopedScriptFunction objects, in the order they were made. It
// is a function-local static, so it is built on first use, and a ScopedScriptFunction defined at
// namespace scope in another file can register during static initialisation whatever the files'
// initialisation order. Because the vector's construction completes inside that object's
// constructor, the vector is destroyed after the object, so the object's destructor still finds
// it.
std::vector<std::pair<std::string, ScriptFunction>>& addedFunctions()
{
    static std::vector<std::pair<std::string, ScriptFunction>> functions;
    return functions;
}

// Runs under lua_cpcall, so a memory error from any push or assignment unwinds straight back to
// registerScriptApi and leaves the remaining globals unset. Entries are assigned before added
// functions, so an added function with an entry's name replaces that entry. Among added functions
// of one name, the one made last is assigned last and wins.
int registerAll(lua_State* lua)
{
    // Opened before the globals below, so an entry or added function named like a global it sets
    // would replace that global.
    openScriptMath(lua);
    for (const ScriptApiEntry& entry : entries)
    {
        // Skipped so that no function value holding a null pointer is created; the name stays nil.
        if (!entry.function)
            continue;
        // Zero upvalues: the global is a plain C function with no state of its own, which is why
        // one wrapper can sit under several names.
        lua_pushcclosure(lua, entry.function, 0);
        // LUA_GLOBALSINDEX is the Lua 5.1 pseudo-index of the globals table, and lua_setfield pops
        // the function, so each pass leaves the stack as it found it.
        lua_setfield(lua, LUA_GLOBALSINDEX, entry.name);
    }
    // Read here, at registration time. An interpreter made before a ScopedScriptFunction exists
    // never gets that function, and one made while it lives keeps it after the object is
    // destroyed.
    for (const auto& added : addedFunctions())
    {
        lua_pushcclosure(lua, added.second, 0);
        lua_setfield(lua, LUA_GLOBALSINDEX, added.first.c_str());
    }
    // No results; lua_cpcall discards whatever its function returns.
    return 0;
}
}

// Records the stack top before the call so that a failure can drop whatever the function pushed.
// Example: a function called with two arguments (top 2) pushes one result and then throws
// std::bad_alloc. The top is reset to 2 and the call returns 0, so the script gets no value, or
// nil where it expected one.
int callScriptFunctionGuarded(lua_State* lua, ScriptFunction function)
{
    const int top = lua_gettop(lua);
    // The void* handler must stay ahead of catch (...), because handlers are tried in order.
    // Otherwise the catch-all would take Lua's thrown error and return 0 as if the call had
    // succeeded, and the protected call waiting for that error would never see it.
    try
    {
        // On success, the function's own count of pushed results goes straight to Lua.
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
        // Returning 0 after the reset means Lua takes no values from the stack; the arguments
        // still there are discarded by Lua as usual.
        return 0;
    }
}

// The array has static storage, so the pointer stays valid for the program's life. Read it
// together with scriptApiEntryCount, because the array carries no end marker.
const ScriptApiEntry* scriptApiEntries()
{
    return entries;
}

std::size_t scriptApiEntryCount()
{
    // Computed at compile time from the array itself (181 now), so the count follows any edit to
    // the table.
    return sizeof(entries) / sizeof(entries[0]);
}

// Call once on a fresh interpreter, before any script text runs in it; it gets the added functions
// that exist at that moment.
bool registerScriptApi(lua_State* lua)
{
    // lua_cpcall returns 0 on success and an error code otherwise; on failure Lua leaves the error
    // value on the interpreter's stack.
    return lua_cpcall(lua, registerAll, nullptr) == 0;
}

// The member is initialised by moving the parameter, which leaves the parameter in an unspecified
// state. In the body, plain name still means that moved-from parameter, so the body must use
// this->name.
ScopedScriptFunction::ScopedScriptFunction(std::string name, ScriptFunction function)
    : name(std::move(name))
{
    // Appends, so this function is assigned after every earlier one of the same name and replaces
    // it in interpreters made from now on.
    addedFunctions().emplace_back(this->name, function);
}

// Removes the last list entry whose name matches, matching on name alone. Objects destroyed in
// reverse order of creation, as scoped locals are, each remove their own entry. With two live
// objects of one name, whichever is destroyed first removes the later entry.
ScopedScriptFunction::~ScopedScriptFunction()
{
    auto& functions = addedFunctions();
    // Searched from the back so that the most recent registration of the name is the one found.
    auto found = std::find_if(functions.rbegin(), functions.rend(),
                              [this](const std::pair<std::string, ScriptFunction>& added) { return added.first == name; });
    // A reverse iterator's base() points one element past the one it refers to, so
    // std::next(found).base() is the forward iterator to the found entry itself. No match leaves
    // the list unchanged.
    if (found != functions.rend())
        functions.erase(std::next(found).base());
}
