-- The graveyard's altar: a click starts the banish-spirits potion.
---idle
function onStateEnter(object)
    setCursor(object, "interact")
end
function onLMouseUp(object)
    gotoMinigameBanishSpirits()
end
