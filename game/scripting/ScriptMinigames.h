#pragma once

struct lua_State;

// The script functions that read the minigames' records: whether a minigame was entered and finished,
// how far a potion has got, what the voodoo doll and the voodoo circle hold, and the sail's readiness.
// Each reads the running game's record at once. While no game data is installed every one of them
// gives no result. An item argument that is no string, or an item the minigame does not configure,
// gives no result (nil, which scripts can tell from false). The names of the blocked well have their
// own file (ScriptBlockedWell.h).

// The minigame records the queries read, in the order the game data holds them.
enum class ScriptMinigame
{
    BanishSpirits,
    GraveyardGrease,
    SpiritRevealingMixture,
    AconiteAntidote,
    VoodooDoll,
    WindowCleaning,
    HexBones,
    OuijiBoard,
    Piano,
    DoveCote,
    Rats,
    CellarDoors,
    SortApothecaryItems,
    SpiritLock,
    BlockedWell,
    Sail,
    Leeches,
    CemeteryGate,
    VoodooCircle,
    SkullsObey,
    RevealSpirits,
};

// "wasMinigameEntered<Name>" (): the record's entered flag; the twenty minigames.
template <ScriptMinigame M>
int scriptWasMinigameEntered(lua_State* lua);
// "isMinigameFinished<Name>" (): the finished flag; the twenty minigames and the reveal-spirits mode.
// It is the solved flag, except where a reward is taken at the end: the mortar minigames, leeches and
// the apothecary's cabinet answer their finished flag, the piano whether its reward was taken.
template <ScriptMinigame M>
int scriptIsMinigameFinished(lua_State* lua);
// "isMinigameFinishedWithoutReward_<Name>" (): the puzzle is done, its reward perhaps not yet taken;
// the ouija board and skulls obey answer `opened`, piano, leeches and the cabinet `solved`.
template <ScriptMinigame M>
int scriptIsMinigameFinishedWithoutReward(lua_State* lua);
// "isMinigameStartedHexBones" ().
int scriptIsMinigameStartedHexBones(lua_State* lua);

// The mortar minigames (banish spirits, graveyard grease, spirit-revealing mixture, aconite antidote).
// "isIngredientUsed<Name>" (item): the item's ingredient lies on the loa or in the mortar.
template <ScriptMinigame M>
int scriptIsIngredientUsed(lua_State* lua);
// "isIngredientMixed<Name>" (item): the item's ingredient is in the mortar.
template <ScriptMinigame M>
int scriptIsIngredientMixed(lua_State* lua);
// "isBottleUsed<Name>" (): the bottle left the inventory.
template <ScriptMinigame M>
int scriptIsBottleUsed(lua_State* lua);
// "isLoaEmpty<Name>" (): no bottle and no ingredient on the loa.
template <ScriptMinigame M>
int scriptIsLoaEmpty(lua_State* lua);
// "isLoaFull<Name>" (): the bottle and every ingredient on the loa.
template <ScriptMinigame M>
int scriptIsLoaFull(lua_State* lua);
// "isMixing<Name>" (): the current round's ingredients are all in the mortar.
template <ScriptMinigame M>
int scriptIsMixing(lua_State* lua);
// "isMixed<Name>" (): every round is mixed.
template <ScriptMinigame M>
int scriptIsMixed(lua_State* lua);
// "isMixturePoured<Name>" (): the mixture is in the bottle.
template <ScriptMinigame M>
int scriptIsMixturePoured(lua_State* lua);

// "isIngredientUsedVoodooDoll" (item): the item's ingredient was added into the doll's middle.
int scriptIsIngredientUsedVoodooDoll(lua_State* lua);
// "voodooDoll_areIngredientsReady" (): every ingredient lies on the doll.
int scriptVoodooDollAreIngredientsReady(lua_State* lua);
// "voodooCircle_isCircleCleared" (): the garbage moved, the scene's spell items taken, the moss taken.
int scriptVoodooCircleIsCircleCleared(lua_State* lua);
// "voodooCircle_isCircleDrawn" (): every chalk shape is drawn.
int scriptVoodooCircleIsCircleDrawn(lua_State* lua);
// "voodooCircle_getIngredientSlot" (item): the slot the item's spell item was placed in; no result
// while it is not placed.
int scriptVoodooCircleGetIngredientSlot(lua_State* lua);
// "sail_isFabricFit" (): every piece lies on its place; the first true answer shows the sail's message.
int scriptSailIsFabricFit(lua_State* lua);
// "revealSpirits_finish" (): marks the reveal-spirits mode finished; no result.
int scriptRevealSpiritsFinish(lua_State* lua);
