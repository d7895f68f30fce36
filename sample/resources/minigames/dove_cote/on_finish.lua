-- The dove is shut in: the player is told, and the attic's cote shows its dove behind locked doors.
showHint("puzzles/dove_cote/hints/finished")
gotoState("manor.attic.mg_dove_cote", "done")
