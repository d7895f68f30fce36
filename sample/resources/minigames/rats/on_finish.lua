-- Every rat has fled (or the puzzle was skipped): a word, and the cellar's mirror shows the light on it.
showHint("puzzles/rats/hints/solved")
gotoState("manor.cellar.mg_rats", "clear")
