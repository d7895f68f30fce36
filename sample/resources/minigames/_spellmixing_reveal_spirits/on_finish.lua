-- The potion is mixed: the apothecary's mortar offers the next one.
gotoState("village.apothecary.mortar", "antidote")
