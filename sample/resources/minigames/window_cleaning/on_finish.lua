-- Every pane is clean: the attic's window shows clear glass, and the player is told.
gotoState("manor.attic.mg_window_cleaning", "clean")
showHint("puzzles/window_cleaning/hints/finished")
