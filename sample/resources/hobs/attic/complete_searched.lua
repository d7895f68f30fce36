-- Runs when the congratulation dialog of the round opened after the sail was done closes: the chest holds
-- nothing more of use, and it is empty from now on.
gotoState("manor.attic.chest", "empty")
