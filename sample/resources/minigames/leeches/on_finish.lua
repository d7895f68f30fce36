-- The tablecloth is rolled up: the table at the well is clear, and the player is told so here, where the
-- cloth itself does not change.
gotoState("village.well.mg_leeches", "clear")
showHint("puzzles/leeches/hints/cloth_rolled_up")
