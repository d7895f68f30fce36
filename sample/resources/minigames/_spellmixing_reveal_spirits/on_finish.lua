-- The potion is mixed: the apothecary's mortar offers the next one, the spell book teaches its recipe, and a
-- word says so.
gotoState("village.apothecary.mortar", "antidote")
enableSpell("aconite_antidote")
showHint("spellmixing/spirit_revealing_mixture/hints/done")
