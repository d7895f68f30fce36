-- Runs when the congratulation dialog of the finished round closes, before the screen fades out: at the
-- bottom of the chest lies the sailmaker's needle, and the chest is empty from now on.
addInventoryObject("needle")
gotoState("manor.attic.chest", "empty")
