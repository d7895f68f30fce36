-- A small chest with a broken round lock: a click starts the spirit lock minigame.
---idle
function onStateEnter(object)
    setCursor(object, "interact")
end
function onLMouseUp(object)
    gotoMinigameSpiritLock()
end
