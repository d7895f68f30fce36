-- Every pane is clean: the attic's window shows clear glass.
gotoState("manor.attic.mg_window_cleaning", "clean")
