-- The graveyard's altar: a click teaches the banishing recipe (the spell book's page of the potion) and
-- starts the banish-spirits potion; while its loa still waits for its things, a word says where they come
-- from and where the bottle goes.
---idle
function onStateEnter(object)
    setCursor(object, "interact")
end
function onLMouseUp(object)
    if not isSpellEnabled("banish_spirits") then
        enableSpell("banish_spirits")
    end
    if not isLoaFullBanishSpirits() then
        showHint("spellmixing/banish_spirits/hints/on_enter")
    end
    gotoMinigameBanishSpirits()
end
