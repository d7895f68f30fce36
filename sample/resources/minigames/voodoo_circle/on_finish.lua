-- The final effect has played (or the circle was skipped): say that the circle is done. The moss taken
-- from the ring was only in the way of the circle, and the doll it could have gone into is made by now: it
-- leaves the inventory.
showHint("puzzles/voodoo_circle/hints/finished")
removeInventoryObject("moss")
