-- The hall's piano: a click starts the piano minigame.
---idle
function onStateEnter(object)
    setCursor(object, "interact")
end
function onLMouseUp(object)
    gotoMinigamePiano()
end
