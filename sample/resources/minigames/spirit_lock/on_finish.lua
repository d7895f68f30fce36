-- The lock is turned (or skipped) and the minigame leaves at once: a word that stays over the cellar,
-- where the chest now stands open.
showHint("puzzles/spirit_lock/hints/solved")
gotoState("manor.cellar.mg_spirit_lock", "open")
