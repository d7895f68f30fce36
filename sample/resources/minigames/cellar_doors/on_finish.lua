-- The word is spoken (or the door skipped): a word, and the cellar's door stands open.
showHint("puzzles/cellar_doors/hints/solved")
gotoState("manor.cellar.mg_cellar_doors", "open")
