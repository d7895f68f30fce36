-- The spirits are banished: the two that the sweep revealed leave the graveyard for good, and a word says so.
gotoState("village.graveyard.ghost_a", "banished")
gotoState("village.graveyard.ghost_b", "banished")
showHint("spellmixing/banish_spirits/hints/done")
-- The lantern served the sweep and the banishing: with the last of the two it leaves the inventory. The
-- sweep's end asks the same, for the order the other way round.
if isMinigameFinishedRevealSpirits() == true then
    removeInventoryObject("lantern")
end
