-- The potion is mixed: the apothecary's mortar offers the next one, the spell book teaches its recipe, and a
-- word says so.
gotoState("village.apothecary.mortar", "spirits")
enableSpell("spirit_revealing_mixture")
showHint("spellmixing/graveyard_grease/hints/done")
