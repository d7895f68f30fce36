-- The potion is mixed: the apothecary's mortar has no potion left to offer, and a word says so.
gotoState("village.apothecary.mortar", "done")
showHint("spellmixing/aconite_antidote/hints/done")
