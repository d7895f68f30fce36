-- Runs each time the player asks for a hint, before the hint choice lists the hints. It works out from the
-- game's records where the player is in the story and offers the hints of the next things to do, in the
-- story's order: the first three open things whose hints have not been read yet, so that a hint read
-- makes room for the next one. A thing is open while it is within reach (the place shows it and what it
-- needs has been found) and not done; the hint of a thing done, or not yet within reach, is taken back.
--
-- Each hint is a key "hints/<place>/<thing>/<text>" of the string table: the place is the hint's heading
-- in the choice, the thing its button, the text what the hint says. The choice lists the places in the
-- string table's order and each place's hints in the order they were offered, so the places stand there
-- in the story's order (the well, visited twice, has a second place, "well_again", after the graveyard),
-- and every open hint is offered anew below, in the story's order, each time the script runs. A heading
-- must read true wherever and whenever its hint is offered: the leeches, within reach from the first
-- visit to the well, stand under "well_table" (the table by the well) after "well_again", not under a
-- heading that says the player is back.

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
-- The first visit of the hall or the cellar, where the carriage stops, marks the hall's sign back to the
-- carriage; a game saved before that mark was kept shows the arrival by anything done in the manor.
local manorReached = manorOpen and (isInState("manor.hall.to_carriage", "arrived") == true or
    wasMinigameEnteredPiano() == true or wasMinigameEnteredOuijiBoard() == true or
    wasMinigameEnteredHexBones() == true or wasMinigameEnteredCellarDoors() == true or
    wasMinigameEnteredRats() == true or wasMinigameEnteredSpiritLock() == true or
    wasMinigameEnteredWindowCleaning() == true or wasMinigameEnteredDoveCote() == true or
    wasMinigameEnteredSail() == true or wasInventoryObjectFound("ash") == true or
    wasInventoryObjectFound("sponge") == true)
-- What the player has read or heard: the note, the old woman, the blocked well's message.
local noteRead = isInState("village.square.note", "read") == true
local womanHeard = isInState("village.well.villager", "heard") == true
local wellAsked = isInState("village.well.mg_blocked_well", "asked") == true
local lanternLit = isInState("village.square.lantern", "lit") == true
-- The crowbar counts as had once the stall's round is over, which may have been skipped without it.
local crowbar = found({"crowbar"}) or isInState("village.square.stall", "empty") == true
local lantern = found({"lantern"})
local circleSpell = isSpellEnabled("voodoo_circle") == true

-- The things of the story in playing order, each with whether it is open now.
local steps = {
    -- The square.
    {"hints/square/note/read", not noteRead and not crowbar},
    {"hints/square/crowbar/take", not crowbar},
    {"hints/square/stall/search", not found({"toad_oil"})},
    {"hints/square/lantern/light", not lantern and not lanternLit},
    -- Its own step, whose caption says to take the lit lantern: under the lighting's caption it read as
    -- done. A game that read it under its old key has read it.
    {"hints/square/lit_lantern/take", not lantern and lanternLit and
        isLocationHintUsed("hints/square/lantern/take") ~= true},
    -- The apothecary and its shelf: each potion once its things are taken and the one before it is mixed,
    -- the cabinet once the stall's toad oil is found, the doll once its things are taken.
    {"hints/apothecary/shop/enter", isSpellBookEnabled() ~= true},
    {"hints/apothecary/things/take", not found({"lard", "grave_soil", "crow_feather", "bowl", "moonwater", "salt",
        "tin_can", "aconite", "honey", "vial"})},
    {"hints/apothecary/grease/mix", found({"lard", "grave_soil", "crow_feather", "bowl"}) and not done.grease},
    {"hints/apothecary/spirits/mix", done.grease and found({"moonwater", "salt", "tin_can"}) and
        not done.spiritMixture},
    {"hints/apothecary/antidote/mix", done.spiritMixture and found({"aconite", "honey", "vial"}) and
        not done.antidote},
    {"hints/apothecary/cabinet/sort", found({"toad_oil"}) and not done.cabinet},
    {"hints/shelf/things/take", not found({"candle", "sticks", "twine", "moss"})},
    {"hints/shelf/doll/make", found({"sticks", "twine", "moss"}) and not done.doll},
    -- A first look at the well, then the graveyard behind its gate, whose skulls know the names of those
    -- who lie in the well.
    {"hints/well/woman/listen", not womanHeard and not done.skulls},
    {"hints/well/blocked/names", not wellAsked and not done.skulls},
    {"hints/graveyard/gate/open", not done.gate},
    {"hints/graveyard/things/take", done.gate and not found({"apple", "poisoned_apple", "empty_bottle", "red_string"})},
    -- The trampled ground shows while the mixture is mixed and the lantern carried, the altar once the
    -- spirits are found and the circle drawn (as the graveyard's enter script shows them).
    {"hints/graveyard/spirits/sweep", done.gate and done.spiritMixture and hasInventoryObject("lantern") == true and
        not done.sweep},
    {"hints/graveyard/skulls/obey", done.gate and not done.skulls},
    -- The ring's first click hands over its chalk and teaches its spell.
    {"hints/graveyard/circle/chalk", done.gate and not found({"chalk"})},
    {"hints/graveyard/circle/draw", done.gate and circleSpell and found({"chalk", "doll", "candle"}) and
        not done.circle},
    {"hints/graveyard/altar/banish", done.gate and done.sweep and voodooCircle_isCircleDrawn() == true and
        not done.banishing},
    -- Back at the well; the table of leeches there is within reach from the first visit.
    {"hints/well_again/blocked/spell", done.skulls and not done.well},
    {"hints/well_table/leeches/catch", not done.leeches and isLocationHintUsed("hints/well_again/leeches/catch") ~= true},
    {"hints/well_again/carriage/manor", manorOpen and not manorReached},
    -- The manor once the carriage has brought the player: the hall, the cellar, the attic and the shore,
    -- whose puzzles may be solved in any order.
    {"hints/hall/piano/play", manorReached and not done.piano},
    {"hints/hall/ouija/ask", manorReached and not done.ouija},
    {"hints/hall/bones/throw", manorReached and not done.bones},
    {"hints/cellar/things/take", manorReached and not found({"ash", "lock_piece_a", "lock_piece_b"})},
    {"hints/cellar/door/word", manorReached and found({"ash"}) and not done.doors},
    {"hints/cellar/rats/mirrors", manorReached and not done.rats},
    {"hints/cellar/lock/turn", manorReached and found({"lock_piece_a", "lock_piece_b"}) and not done.lock},
    {"hints/attic/things/take", manorReached and
        ((not done.window and not found({"mixture_grease_cleaning", "sponge"})) or
         (not done.doves and not found({"rope", "seeds"})))},
    {"hints/attic/window/clean", manorReached and found({"mixture_grease_cleaning", "sponge"}) and not done.window},
    {"hints/attic/doves/lure", manorReached and found({"rope", "seeds"}) and not done.doves},
    {"hints/attic/chest/search", manorReached and not found({"needle"}) and not done.sail},
    {"hints/shore/sail/sew", manorReached and not done.sail},
    {"hints/shore/boat/board", done.sail},
}

-- Every hint not read yet is taken back first, so that the open ones come back in the story's order. A
-- read hint is left alone: taking it back would forget that it was read.
for i = 1, #steps do
    local key = steps[i][1]
    if isLocationHintUsed(key) ~= true then
        disableLocationHint(key)
    end
end
-- Hints of earlier versions of the story, whose keys the string table no longer has.
local retired = {"hints/well/blocked/spell", "hints/well/leeches/catch", "hints/well/carriage/manor",
    "hints/square/lantern/take", "hints/well_again/leeches/catch"}
for i = 1, #retired do
    if isLocationHintUsed(retired[i]) ~= true then
        disableLocationHint(retired[i])
    end
end

local offered = 0
for i = 1, #steps do
    local key, open = steps[i][1], steps[i][2]
    if offered < 3 and open and isLocationHintUsed(key) ~= true then
        enableLocationHint(key)
        offered = offered + 1
    end
end
