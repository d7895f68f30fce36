-- The spirits are banished: the two that the sweep revealed leave the graveyard for good, and a word says so.
gotoState("village.graveyard.ghost_a", "banished")
gotoState("village.graveyard.ghost_b", "banished")
showHint("spellmixing/banish_spirits/hints/done")
