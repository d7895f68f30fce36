-- The potion is mixed: the apothecary's mortar offers the next one, and the spell book teaches its recipe.
gotoState("village.apothecary.mortar", "spirits")
enableSpell("spirit_revealing_mixture")
