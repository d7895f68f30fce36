-- The sail is sewn: the folded sail on the shore is gone, a sewn one stands in its place, and the needle
-- and the thread, used up, leave the inventory.
gotoState("manor.shore.mg_sail", "sewn")
removeInventoryObject("needle")
removeInventoryObject("thread")
-- The needle at the bottom of the attic's chest has no use left: a chest not yet searched is empty now.
gotoState("manor.attic.chest", "empty")
