-- The bones read the phrase: a word, and the hall's bowl shows the bones laid out.
showHint("puzzles/hex_bones/hints/solved")
gotoState("manor.hall.mg_hex_bones", "done")
