-- A small chest with a broken round lock: a click starts the spirit lock minigame.
---idle
function onLMouseUp(object)
    gotoMinigameSpiritLock()
end
