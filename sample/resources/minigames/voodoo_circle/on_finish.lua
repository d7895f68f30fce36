-- The final effect has played (or the circle was skipped): say that the circle is done.
showHint("puzzles/voodoo_circle/hints/finished")
