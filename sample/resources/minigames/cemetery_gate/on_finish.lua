-- The gate's letters read right: the graveyard's gate stands open.
gotoState("village.graveyard.mg_cemetery_gate", "open")
