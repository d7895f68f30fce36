-- Every name stands on its plaque: the well in the village is free again.
gotoState("village.well.mg_blocked_well", "free")
