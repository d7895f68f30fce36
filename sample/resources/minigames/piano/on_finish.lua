-- The music box key was taken from the piano: the finishing chime, a word, and the hall's piano open.
playSound("sound/sfx/mg/mg_finish")
showHint("puzzles/piano/hints/solved")
gotoState("manor.hall.mg_piano", "open")
