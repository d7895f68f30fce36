-- Every name stands on its plaque: the well in the village is free again, and the player is told so.
gotoState("village.well.mg_blocked_well", "free")
showHint("puzzles/blocked_well/hints/well_free")
