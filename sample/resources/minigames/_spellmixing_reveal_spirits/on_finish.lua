-- The potion is mixed: the apothecary's mortar offers the next one, and the spell book teaches its recipe.
gotoState("village.apothecary.mortar", "antidote")
enableSpell("aconite_antidote")
