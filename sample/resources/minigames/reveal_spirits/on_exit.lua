-- Runs after the reveal-spirits mode ends: the sweep counts as done for the saved game, the trampled
-- ground has nothing more to show, and the altar opens if the circle is drawn too.
if revealSpirits_finish then
    revealSpirits_finish()
end
setVisible("village.graveyard.reveal_spot", false)
setVisible("village.graveyard.mg_banish_spirits", voodooCircle_isCircleDrawn() == true)
if probe then
    probe("reveal spirits exit")
end
