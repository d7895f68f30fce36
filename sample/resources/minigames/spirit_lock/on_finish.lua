-- The lock is turned (or skipped) and the minigame leaves at once: a word that stays over the cellar,
-- where the chest now stands open, and the old coin it held goes into the strip.
showHint("puzzles/spirit_lock/hints/solved")
addInventoryObject("coin")
gotoState("manor.cellar.mg_spirit_lock", "open")
