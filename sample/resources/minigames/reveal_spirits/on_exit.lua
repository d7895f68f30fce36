-- Runs after the reveal-spirits mode ends. Once both spirits of the graveyard were found the sweep counts
-- as done for the saved game (and says so), the trampled ground has nothing more to show, and the altar
-- opens if the circle is drawn too; a sweep left before that may be tried again. The box that left the sweep hides
-- until the next one.
local graveyard = "village.graveyard."
setVisible(graveyard .. "leave_spirits", false)
if isInState(graveyard .. "ghost_a", "found") == true and isInState(graveyard .. "ghost_b", "found") == true then
    if revealSpirits_finish then
        revealSpirits_finish()
    end
    -- The lantern served the sweep and the banishing: with the last of the two it leaves the inventory.
    if isMinigameFinishedBanishSpirits() == true then
        removeInventoryObject("lantern")
    end
    setVisible(graveyard .. "reveal_spot", false)
    setVisible(graveyard .. "mg_banish_spirits", voodooCircle_isCircleDrawn() == true)
    showHint("puzzles/reveal_spirits/hints/all_found")
end
if probe then
    probe("reveal spirits exit")
end
