-- A low door in the cellar wall with syllables carved in it: a click starts the cellar doors minigame.
---idle
function onStateEnter(object)
    setCursor(object, "interact")
end
function onLMouseUp(object)
    gotoMinigameCellarDoors()
end
