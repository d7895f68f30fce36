-- The sail is sewn: the folded sail on the shore is gone, a sewn one stands in its place.
gotoState("manor.shore.mg_sail", "sewn")
