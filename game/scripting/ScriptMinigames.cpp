/*
 * Answers the scripts' questions about minigame progress by finding the record a ScriptMinigame
 * names in the running game data and reading one flag, mortar state or circle slot from it.
 * MinigameRecordOf maps each enumerator to its GameData member at compile time, and minigameRecord
 * adds the check for installed data. minigameFlagQuery turns a missing record into no result and a
 * read into a boolean, and overloads on the record's type pick which field counts as finished. The
 * query templates are defined only here, so each instance the API registers must appear in the
 * explicit instantiations at the end or it will not link.
 */
#include "game/scripting/ScriptMinigames.h"

#include "game/data/GameData.h"
#include "game/minigames/MinigameRecords.h"
#include "game/minigames/RevealSpirits.h"
#include "game/minigames/mixing/Config.h"
#include "game/scripting/ScriptArguments.h"
#include "game/scripting/ScriptTargets.h"

#include <lua.hpp>

namespace
{
namespace Mixing = Gamecore::Minigames::Spellmixing;
namespace Puzzles = Gamecore::Minigames::Puzzles;

// The record of each minigame within the game data.
template <ScriptMinigame M>
struct MinigameRecordOf;

// Expands to a full specialization whose in() returns the member's raw pointer; the auto* return
// keeps each record's own type, which is what lets the finished overloads and the typed lambdas
// below be chosen per minigame at compile time.
#define SCRIPT_MINIGAME_RECORD(id, member)                                                                            \
    template <>                                                                                                        \
    struct MinigameRecordOf<ScriptMinigame::id>                                                                                \
    {                                                                                                                  \
        static auto* in(GameData& data) { return data.member.get(); }                                                  \
    };
// Only the primary template's declaration exists, so a query used with an enumerator that has no
// line here fails to compile instead of reading a wrong record; RevealSpirits is listed although
// it is not among the twenty instantiated for every query.
SCRIPT_MINIGAME_RECORD(BanishSpirits, banishSpirits)
SCRIPT_MINIGAME_RECORD(GraveyardGrease, graveyardGrease)
SCRIPT_MINIGAME_RECORD(SpiritRevealingMixture, spiritRevealingMixture)
SCRIPT_MINIGAME_RECORD(AconiteAntidote, aconiteAntidote)
SCRIPT_MINIGAME_RECORD(VoodooDoll, voodooDoll)
SCRIPT_MINIGAME_RECORD(WindowCleaning, windowCleaning)
SCRIPT_MINIGAME_RECORD(HexBones, hexBones)
SCRIPT_MINIGAME_RECORD(OuijiBoard, ouijiBoard)
SCRIPT_MINIGAME_RECORD(Piano, piano)
SCRIPT_MINIGAME_RECORD(DoveCote, doveCote)
SCRIPT_MINIGAME_RECORD(Rats, rats)
SCRIPT_MINIGAME_RECORD(CellarDoors, cellarDoors)
SCRIPT_MINIGAME_RECORD(SortApothecaryItems, sortApothecaryItems)
SCRIPT_MINIGAME_RECORD(SpiritLock, spiritLock)
SCRIPT_MINIGAME_RECORD(BlockedWell, blockedWell)
SCRIPT_MINIGAME_RECORD(Sail, sail)
SCRIPT_MINIGAME_RECORD(Leeches, leeches)
SCRIPT_MINIGAME_RECORD(CemeteryGate, cemeteryGate)
SCRIPT_MINIGAME_RECORD(VoodooCircle, voodooCircle)
SCRIPT_MINIGAME_RECORD(SkullsObey, skullsObey)
SCRIPT_MINIGAME_RECORD(RevealSpirits, revealSpirits)
#undef SCRIPT_MINIGAME_RECORD

// The running game's record of the minigame; null without game data.
template <ScriptMinigame M>
auto* minigameRecord()
{
    GameData* data = scriptGameData();
    // While nothing is installed the data pointer is null and so is the result; callers test it
    // before reading.
    return data ? MinigameRecordOf<M>::in(*data) : nullptr;
}

// The finished flag: solved, unless the minigame ends on a reward taken.
bool minigameFinishedFlag(const Gamecore::Minigames::MinigameRecord& minigame)
{
    // Overload resolution on the record's static type chooses among these; a record whose type
    // matches only this base overload answers solved, and a type with no matching overload fails
    // to compile where scriptIsMinigameFinished is instantiated for it.
    return minigame.solved;
}
bool minigameFinishedFlag(const Mixing::ModelBase& mortar)
{
    return mortar.finished;
}
bool minigameFinishedFlag(const Puzzles::WindowCleaning::Minigame& window)
{
    return window.solved;
}
bool minigameFinishedFlag(const Puzzles::Piano::Minigame& piano)
{
    // For the piano, finished means rewardTaken while the without-reward query reads solved, so
    // after solving but before taking the reward the two answer false and true.
    return piano.rewardTaken;
}
bool minigameFinishedFlag(const Puzzles::SortApothecaryItems::Minigame& cabinet)
{
    return cabinet.finished;
}
bool minigameFinishedFlag(const Puzzles::Leeches::Minigame& leeches)
{
    return leeches.finished;
}
bool minigameFinishedFlag(const Puzzles::RevealSpirits::Minigame& mode)
{
    return mode.finished;
}

// Done, whether or not the reward was taken.
bool minigameFinishedWithoutRewardFlag(const Puzzles::OuijiBoard::Minigame& board)
{
    // Only these five record types have an overload here, which is why
    // scriptIsMinigameFinishedWithoutReward is instantiated for exactly five minigames at the end.
    return board.opened;
}
bool minigameFinishedWithoutRewardFlag(const Puzzles::Piano::Minigame& piano)
{
    return piano.solved;
}
bool minigameFinishedWithoutRewardFlag(const Puzzles::SortApothecaryItems::Minigame& cabinet)
{
    return cabinet.solved;
}
bool minigameFinishedWithoutRewardFlag(const Puzzles::Leeches::Minigame& leeches)
{
    return leeches.solved;
}
bool minigameFinishedWithoutRewardFlag(const Puzzles::SkullsObey::Minigame& skulls)
{
    return skulls.opened;
}

// An inventory item named by the first argument, which must be a string: a number names no item.
boost::optional<Name<Gamecore::InventoryObject>> queriedItemArgument(lua_State* lua)
{
    // lua_type is checked instead of converting, because Lua would turn a number argument into a
    // string; so 7 gives no item while "7" is looked up as a name.
    if (lua_type(lua, 1) != LUA_TSTRING)
        return boost::none;
    return nameArgument<Gamecore::InventoryObject>(lua, 1);
}

// The state of the mortar ingredient the first argument names; none without one.
template <ScriptMinigame M>
boost::optional<Mixing::EIngredientState> mortarIngredientState(lua_State* lua)
{
    // Both lookups run before any check; the record, the item and the mortar's config must all be
    // present, since the ingredient index comes from the config.
    const Mixing::ModelBase* mortar = minigameRecord<M>();
    const boost::optional<Name<Gamecore::InventoryObject>> item = queriedItemArgument(lua);
    if (!mortar || !item || !mortar->config)
        return boost::none;
    const boost::optional<unsigned int> ingredient = mortar->config->findIngredient(*item);
    // The index is checked against ingredientStates, so an ingredient the config lists but the
    // state vector does not cover gives no result instead of reading past its end.
    if (!ingredient || *ingredient >= mortar->ingredientStates.size())
        return boost::none;
    return mortar->ingredientStates[*ingredient];
}

// A query that answers one boolean read from the record.
template <ScriptMinigame M, class Read>
int minigameFlagQuery(lua_State* lua, Read read)
{
    // read receives the record by const reference, so each caller's lambda sees the concrete
    // record type; a missing record returns noResult before read runs.
    const auto* minigame = minigameRecord<M>();
    if (!minigame)
        return noResult();
    return booleanResult(lua, read(*minigame));
}
}

template <ScriptMinigame M>
int scriptWasMinigameEntered(lua_State* lua)
{
    // Reads entered straight from the record, so every type among the twenty instances must have
    // that member.
    return minigameFlagQuery<M>(lua, [](const auto& minigame) { return minigame.entered; });
}

template <ScriptMinigame M>
int scriptIsMinigameFinished(lua_State* lua)
{
    return minigameFlagQuery<M>(lua, [](const auto& minigame) { return minigameFinishedFlag(minigame); });
}

template <ScriptMinigame M>
int scriptIsMinigameFinishedWithoutReward(lua_State* lua)
{
    return minigameFlagQuery<M>(lua, [](const auto& minigame) { return minigameFinishedWithoutRewardFlag(minigame); });
}

int scriptIsMinigameStartedHexBones(lua_State* lua)
{
    return minigameFlagQuery<ScriptMinigame::HexBones>(lua, [](const Puzzles::HexBones::Minigame& bones) { return bones.started; });
}

template <ScriptMinigame M>
int scriptIsIngredientUsed(lua_State* lua)
{
    const boost::optional<Mixing::EIngredientState> state = mortarIngredientState<M>(lua);
    // Compares by enumerator order, so every state declared at or after OnLoa counts as used;
    // isIngredientMixed below applies the same test from InMortar onward.
    return state ? booleanResult(lua, *state >= Mixing::EIngredientState::OnLoa) : noResult();
}

template <ScriptMinigame M>
int scriptIsIngredientMixed(lua_State* lua)
{
    const boost::optional<Mixing::EIngredientState> state = mortarIngredientState<M>(lua);
    return state ? booleanResult(lua, *state >= Mixing::EIngredientState::InMortar) : noResult();
}

template <ScriptMinigame M>
int scriptIsBottleUsed(lua_State* lua)
{
    // Any nonzero bottleState counts as used, so a bottleState of 2, the value isMixturePoured
    // tests for, answers true here as well.
    return minigameFlagQuery<M>(lua, [](const Mixing::ModelBase& mortar) { return mortar.bottleState != 0; });
}

template <ScriptMinigame M>
int scriptIsLoaEmpty(lua_State* lua)
{
    // Both conditions must hold: a bottleState of 1 or more, a poured bottle's 2 included, makes
    // the loa not empty even with no ingredient counted on it.
    return minigameFlagQuery<M>(
        lua, [](const Mixing::ModelBase& mortar) { return mortar.bottleState < 1 && mortar.countIngredientsOnLoa() == 0; });
}

template <ScriptMinigame M>
int scriptIsLoaFull(lua_State* lua)
{
    return minigameFlagQuery<M>(lua, [](const Mixing::ModelBase& mortar) { return mortar.isLoaComplete(); });
}

template <ScriptMinigame M>
int scriptIsMixing(lua_State* lua)
{
    return minigameFlagQuery<M>(lua, [](const Mixing::ModelBase& mortar) { return mortar.isCurrentRoundInMortar(); });
}

template <ScriptMinigame M>
int scriptIsMixed(lua_State* lua)
{
    return minigameFlagQuery<M>(lua, [](const Mixing::ModelBase& mortar) { return mortar.areAllRoundsMixed(); });
}

template <ScriptMinigame M>
int scriptIsMixturePoured(lua_State* lua)
{
    return minigameFlagQuery<M>(lua, [](const Mixing::ModelBase& mortar) { return mortar.bottleState == 2; });
}

int scriptIsIngredientUsedVoodooDoll(lua_State* lua)
{
    const Mixing::VoodooDoll::Minigame* doll = minigameRecord<ScriptMinigame::VoodooDoll>();
    const boost::optional<Name<Gamecore::InventoryObject>> item = queriedItemArgument(lua);
    // findIngredient runs only when both the doll and the item exist, so a found ingredient also
    // proves doll is non-null for the dereference below.
    const boost::optional<unsigned> ingredient = doll && item ? doll->findIngredient(*item) : boost::none;
    if (!ingredient)
        return noResult();
    // Ingredients count as added by index: with addedCount 2, the ingredients at indices 0 and 1
    // answer true and the one at index 2 false.
    return booleanResult(lua, *ingredient < doll->addedCount);
}

int scriptVoodooDollAreIngredientsReady(lua_State* lua)
{
    return minigameFlagQuery<ScriptMinigame::VoodooDoll>(
        lua, [](const Mixing::VoodooDoll::Minigame& doll) { return doll.areAllIngredientsPlaced(); });
}

int scriptVoodooCircleIsCircleCleared(lua_State* lua)
{
    return minigameFlagQuery<ScriptMinigame::VoodooCircle>(
        lua, [](const Puzzles::VoodooCircle::Minigame& circle) { return circle.isCircleCleared(); });
}

int scriptVoodooCircleIsCircleDrawn(lua_State* lua)
{
    return minigameFlagQuery<ScriptMinigame::VoodooCircle>(
        lua, [](const Puzzles::VoodooCircle::Minigame& circle) { return circle.numShapes == circle.countDrawnShapes(); });
}

int scriptVoodooCircleGetIngredientSlot(lua_State* lua)
{
    const Puzzles::VoodooCircle::Minigame* circle = minigameRecord<ScriptMinigame::VoodooCircle>();
    const boost::optional<Name<Gamecore::InventoryObject>> item = queriedItemArgument(lua);
    // Two lookups can fail independently: the item must name one of the circle's spell items in
    // state SpellItemPlaced, and getSpellItemSlotIndex may still find no slot; either failure
    // gives nil rather than a number.
    const boost::optional<std::size_t> spellItem = circle && item ? circle->findSpellItem(*item) : boost::none;
    if (!spellItem || circle->spellItems[*spellItem].state != Puzzles::VoodooCircle::SpellItemPlaced)
        return noResult();
    const boost::optional<unsigned int> slot = circle->getSpellItemSlotIndex(*spellItem);
    return slot ? numberResult(lua, *slot) : noResult();
}

int scriptSailIsFabricFit(lua_State* lua)
{
    // Held non-const because checkReadyToSew is called through a mutable record.
    Puzzles::Sail::Minigame* sail = minigameRecord<ScriptMinigame::Sail>();
    if (!sail)
        return noResult();
    return booleanResult(lua, sail->checkReadyToSew());
}

int scriptRevealSpiritsFinish(lua_State*)
{
    // The only write among these functions; without game data it does nothing, and it returns no
    // result either way, so scripts cannot tell the two cases apart.
    if (Puzzles::RevealSpirits::Minigame* mode = minigameRecord<ScriptMinigame::RevealSpirits>())
        mode->finished = true;
    return noResult();
}

// The instances the script API registers.
#define SCRIPT_MINIGAME_ONE(query, id) template int query<ScriptMinigame::id>(lua_State*);
// The four mortar minigames, whose records the mortar queries read as Mixing::ModelBase.
#define SCRIPT_MINIGAME_MORTARS(query)                                                                                \
    SCRIPT_MINIGAME_ONE(query, BanishSpirits)                                                                          \
    SCRIPT_MINIGAME_ONE(query, GraveyardGrease)                                                                        \
    SCRIPT_MINIGAME_ONE(query, SpiritRevealingMixture)                                                                 \
    SCRIPT_MINIGAME_ONE(query, AconiteAntidote)
// The four mortars plus sixteen more make twenty; RevealSpirits is left out and gets only the
// isMinigameFinished instance below.
#define SCRIPT_MINIGAME_TWENTY(query)                                                                                 \
    SCRIPT_MINIGAME_MORTARS(query)                                                                                     \
    SCRIPT_MINIGAME_ONE(query, VoodooDoll)                                                                             \
    SCRIPT_MINIGAME_ONE(query, WindowCleaning)                                                                         \
    SCRIPT_MINIGAME_ONE(query, HexBones)                                                                               \
    SCRIPT_MINIGAME_ONE(query, OuijiBoard)                                                                             \
    SCRIPT_MINIGAME_ONE(query, Piano)                                                                                  \
    SCRIPT_MINIGAME_ONE(query, DoveCote)                                                                               \
    SCRIPT_MINIGAME_ONE(query, Rats)                                                                                   \
    SCRIPT_MINIGAME_ONE(query, CellarDoors)                                                                            \
    SCRIPT_MINIGAME_ONE(query, SortApothecaryItems)                                                                    \
    SCRIPT_MINIGAME_ONE(query, SpiritLock)                                                                             \
    SCRIPT_MINIGAME_ONE(query, BlockedWell)                                                                            \
    SCRIPT_MINIGAME_ONE(query, Sail)                                                                                   \
    SCRIPT_MINIGAME_ONE(query, Leeches)                                                                                \
    SCRIPT_MINIGAME_ONE(query, CemeteryGate)                                                                           \
    SCRIPT_MINIGAME_ONE(query, VoodooCircle)                                                                           \
    SCRIPT_MINIGAME_ONE(query, SkullsObey)

// Each line makes the compiler emit the definitions above for the listed minigames; a query
// registered for another minigame links only once its line is added here, and that record must
// then have the members the query reads.
SCRIPT_MINIGAME_TWENTY(scriptWasMinigameEntered)
SCRIPT_MINIGAME_TWENTY(scriptIsMinigameFinished)
SCRIPT_MINIGAME_ONE(scriptIsMinigameFinished, RevealSpirits)
SCRIPT_MINIGAME_ONE(scriptIsMinigameFinishedWithoutReward, OuijiBoard)
SCRIPT_MINIGAME_ONE(scriptIsMinigameFinishedWithoutReward, Piano)
SCRIPT_MINIGAME_ONE(scriptIsMinigameFinishedWithoutReward, SortApothecaryItems)
SCRIPT_MINIGAME_ONE(scriptIsMinigameFinishedWithoutReward, Leeches)
SCRIPT_MINIGAME_ONE(scriptIsMinigameFinishedWithoutReward, SkullsObey)
SCRIPT_MINIGAME_MORTARS(scriptIsIngredientUsed)
SCRIPT_MINIGAME_MORTARS(scriptIsIngredientMixed)
SCRIPT_MINIGAME_MORTARS(scriptIsBottleUsed)
SCRIPT_MINIGAME_MORTARS(scriptIsLoaEmpty)
SCRIPT_MINIGAME_MORTARS(scriptIsLoaFull)
SCRIPT_MINIGAME_MORTARS(scriptIsMixing)
SCRIPT_MINIGAME_MORTARS(scriptIsMixed)
SCRIPT_MINIGAME_MORTARS(scriptIsMixturePoured)

#undef SCRIPT_MINIGAME_TWENTY
#undef SCRIPT_MINIGAME_MORTARS
#undef SCRIPT_MINIGAME_ONE
