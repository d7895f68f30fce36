-- The gate's letters read right (or the puzzle was skipped): the words read whole, and the graveyard's
-- gate stands open.
gotoState("village.graveyard.mg_cemetery_gate", "open")
showHint("puzzles/cemetery_gate/hints/finished")
