-- The spirits are banished: the two that the sweep revealed leave the graveyard for good.
gotoState("village.graveyard.ghost_a", "banished")
gotoState("village.graveyard.ghost_b", "banished")
