-- The reward is taken: the cabinet has nothing more to give.
gotoState("village.apothecary.mg_sort_apothecary_items", "emptied")
