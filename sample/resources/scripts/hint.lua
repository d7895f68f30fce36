-- Runs each time the player asks for a hint, before the hint choice lists the hints. It works out from the
-- game's records where the player is in the story and offers the hints of the next things to do, in the
-- story's order: the first three open things whose hints have not been read yet, so that a hint read
-- makes room for the next one. The hint of a thing done, or not yet within reach, is taken back.
--
-- Each hint is a key "hints/<place>/<thing>/<text>" of the string table: the place is the hint's heading
-- in the choice, the thing its button, the text what the hint says.

local function found(items)
    for i = 1, #items do
        if wasInventoryObjectFound(items[i]) ~= true then
            return false
        end
    end
    return true
end

local done = {
    gate = isMinigameFinishedCemeteryGate() == true,
    grease = isMinigameFinishedGraveyardGrease() == true,
    spiritMixture = isMinigameFinishedSpiritRevealingMixture() == true,
    antidote = isMinigameFinishedAconiteAntidote() == true,
    cabinet = isMinigameFinishedSortApothecaryItems() == true,
    doll = isMinigameFinishedVoodooDoll() == true,
    sweep = isMinigameFinishedRevealSpirits() == true,
    skulls = isMinigameFinishedSkullsObey() == true,
    circle = isMinigameFinishedVoodooCircle() == true,
    banishing = isMinigameFinishedBanishSpirits() == true,
    well = isMinigameFinishedBlockedWell() == true,
    leeches = isMinigameFinishedLeeches() == true,
    piano = isMinigameFinishedPiano() == true,
    ouija = isMinigameFinishedOuijiBoard() == true,
    bones = isMinigameFinishedHexBones() == true,
    doors = isMinigameFinishedCellarDoors() == true,
    rats = isMinigameFinishedRats() == true,
    lock = isMinigameFinishedSpiritLock() == true,
    window = isMinigameFinishedWindowCleaning() == true,
    doves = isMinigameFinishedDoveCote() == true,
    sail = isMinigameFinishedSail() == true,
}
-- The carriage drives to the manor once every puzzle of the village is solved.
local manorOpen = done.gate and done.grease and done.spiritMixture and done.antidote and done.cabinet and
    done.doll and done.sweep and done.skulls and done.circle and done.banishing and done.well and done.leeches
-- Anything done in the manor shows that the player got there.
local manorReached = wasMinigameEnteredPiano() == true or wasMinigameEnteredOuijiBoard() == true or
    wasMinigameEnteredHexBones() == true or wasMinigameEnteredCellarDoors() == true or
    wasMinigameEnteredRats() == true or wasMinigameEnteredSpiritLock() == true or
    wasMinigameEnteredWindowCleaning() == true or wasMinigameEnteredDoveCote() == true or
    wasMinigameEnteredSail() == true or wasInventoryObjectFound("ash") == true or
    wasInventoryObjectFound("sponge") == true
local lanternLit = isInState("village.square.lantern", "lit") == true
-- The crowbar counts as had once the stall's round is over, which may have been skipped without it.
local crowbar = found({"crowbar"}) or isInState("village.square.stall", "empty") == true
local lantern = found({"lantern"})
local circleSpell = isSpellEnabled("voodoo_circle") == true

-- The things of the story in playing order, each with whether it is open now (within reach and not done).
local steps = {
    -- The square.
    {"hints/square/note/read", not crowbar},
    {"hints/square/crowbar/take", not crowbar},
    {"hints/square/stall/search", not found({"toad_oil"})},
    {"hints/square/lantern/light", not lantern and not lanternLit},
    {"hints/square/lantern/take", not lantern and lanternLit},
    -- The apothecary and its shelf.
    {"hints/apothecary/shop/enter", isSpellBookEnabled() ~= true},
    {"hints/apothecary/things/take", not found({"lard", "grave_soil", "crow_feather", "bowl", "moonwater", "salt",
        "tin_can", "aconite", "honey", "vial"})},
    {"hints/apothecary/grease/mix", not done.grease},
    {"hints/apothecary/spirits/mix", done.grease and not done.spiritMixture},
    {"hints/apothecary/antidote/mix", done.spiritMixture and not done.antidote},
    {"hints/apothecary/cabinet/sort", not done.cabinet},
    {"hints/shelf/things/take", not found({"candle", "sticks", "twine", "moss"})},
    {"hints/shelf/doll/make", not done.doll},
    -- The well, and the graveyard whose skulls know the names of those who lie in the well.
    {"hints/well/woman/listen", not done.gate and not done.skulls},
    {"hints/well/blocked/names", not done.skulls},
    {"hints/graveyard/gate/open", not done.gate},
    {"hints/graveyard/things/take", done.gate and not found({"apple", "poisoned_apple", "empty_bottle", "red_string"})},
    {"hints/graveyard/spirits/sweep", done.gate and not done.sweep},
    {"hints/graveyard/skulls/obey", done.gate and not done.skulls},
    {"hints/graveyard/circle/chalk", done.gate and not found({"chalk"})},
    {"hints/graveyard/circle/spell", done.gate and found({"chalk"}) and not circleSpell},
    {"hints/graveyard/circle/draw", done.gate and circleSpell and not done.circle},
    {"hints/graveyard/altar/banish", done.gate and not done.banishing},
    {"hints/well/blocked/spell", done.skulls and not done.well},
    {"hints/well/leeches/catch", not done.leeches},
    {"hints/well/carriage/manor", manorOpen and not manorReached},
    -- The manor: the hall, the cellar, the attic and the shore, whose puzzles may be solved in any order.
    {"hints/hall/piano/play", manorOpen and not done.piano},
    {"hints/hall/ouija/ask", manorOpen and not done.ouija},
    {"hints/hall/bones/throw", manorOpen and not done.bones},
    {"hints/cellar/things/take", manorOpen and not found({"ash", "lock_piece_a", "lock_piece_b"})},
    {"hints/cellar/door/word", manorOpen and not done.doors},
    {"hints/cellar/rats/mirrors", manorOpen and not done.rats},
    {"hints/cellar/lock/turn", manorOpen and not done.lock},
    {"hints/attic/things/take", manorOpen and
        ((not done.window and not found({"mixture_grease_cleaning", "sponge"})) or
         (not done.doves and not found({"rope", "seeds"})))},
    {"hints/attic/window/clean", manorOpen and not done.window},
    {"hints/attic/doves/lure", manorOpen and not done.doves},
    {"hints/attic/chest/search", manorOpen and not found({"needle"})},
    {"hints/shore/sail/sew", manorOpen and not done.sail},
    {"hints/shore/boat/board", done.sail},
}

local offered = 0
for i = 1, #steps do
    local key, open = steps[i][1], steps[i][2]
    if not open then
        disableLocationHint(key)
    elseif isLocationHintUsed(key) ~= true then
        if offered < 3 then
            enableLocationHint(key)
            offered = offered + 1
        else
            disableLocationHint(key)
        end
    end
end
