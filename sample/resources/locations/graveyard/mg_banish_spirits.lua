-- The graveyard's altar: a click teaches the banishing recipe (the spell book's page of the potion) and
-- starts the banish-spirits potion.
---idle
function onStateEnter(object)
    setCursor(object, "interact")
end
function onLMouseUp(object)
    if not isSpellEnabled("banish_spirits") then
        enableSpell("banish_spirits")
    end
    gotoMinigameBanishSpirits()
end
