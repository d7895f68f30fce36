-- Every pane is clean: the attic's window shows clear glass, and the player is told. The bowl and the
-- sponge are spent on it; a window skipped before they were picked up leaves neither lying on the attic
-- floor.
gotoState("manor.attic.mg_window_cleaning", "clean")
showHint("puzzles/window_cleaning/hints/finished")
setVisible("manor.attic.cleaning_mixture", false)
setVisible("manor.attic.sponge", false)
