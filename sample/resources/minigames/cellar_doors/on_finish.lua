-- The word is spoken (or the door skipped): the bolt slides back, and in the cellar the door stands open.
showHint("puzzles/cellar_doors/hints/solved")
gotoState("manor.cellar.mg_cellar_doors", "open")
