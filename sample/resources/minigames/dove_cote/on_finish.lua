-- The dove is shut in: the player is told, and the attic's cote shows its dove behind locked doors. The
-- rope and the seeds are spent on it; a cote skipped before they were picked up leaves neither lying on
-- the attic floor.
showHint("puzzles/dove_cote/hints/finished")
gotoState("manor.attic.mg_dove_cote", "done")
setVisible("manor.attic.rope", false)
setVisible("manor.attic.seeds", false)
