-- The sail is sewn: the folded sail on the shore is gone, a sewn one stands in its place, and the needle
-- and the thread, used up, leave the inventory.
gotoState("manor.shore.mg_sail", "sewn")
removeInventoryObject("needle")
removeInventoryObject("thread")
