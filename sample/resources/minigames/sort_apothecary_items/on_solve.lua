-- Every thing stands on its own shelf: the cabinet in the apothecary is sorted, and the player is told
-- that the glowing salve is theirs to take.
gotoState("village.apothecary.mg_sort_apothecary_items", "sorted")
showHint("puzzles/sort_apothecary_items/hints/sorted")
