-- The wheel of skulls by the graveyard wall: a click starts the skulls obey minigame.
---idle
function onStateEnter(object)
    setCursor(object, "interact")
end
function onLMouseUp(object)
    gotoMinigameSkullsObey()
end
