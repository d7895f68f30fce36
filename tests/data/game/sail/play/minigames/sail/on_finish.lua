-- The sample's finish script, reporting its run.
probe("sail onFinish")
gotoState("manor.shore.mg_sail", "sewn")
removeInventoryObject("needle")
removeInventoryObject("thread")
