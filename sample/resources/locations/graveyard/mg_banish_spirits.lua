-- The graveyard's altar: a click starts the banish-spirits potion.
---idle
function onLMouseUp(object)
    gotoMinigameBanishSpirits()
end
