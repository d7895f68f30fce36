-- Every thing stands on its own shelf: the cabinet in the apothecary is sorted.
gotoState("village.apothecary.mg_sort_apothecary_items", "sorted")
