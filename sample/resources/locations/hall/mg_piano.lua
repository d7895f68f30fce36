-- The hall's piano: a click starts the piano minigame.
---idle
function onLMouseUp(object)
    gotoMinigamePiano()
end
