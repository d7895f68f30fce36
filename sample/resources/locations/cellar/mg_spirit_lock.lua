-- A small chest with a broken round lock: a click starts the spirit lock minigame; once the lock is
-- turned the chest stands open and empty, its coin taken, and a click only says so.
---idle
function onStateEnter(object)
    setCursor(object, "interact")
    setTexture(object, "mg_spirit_lock")
end
function onLMouseUp(object)
    gotoMinigameSpiritLock()
end
---open
function onStateEnter(object)
    setCursor(object, "interact")
    setTexture(object, "mg_spirit_lock_open")
end
function onLMouseUp(object)
    showHint("locations/cellar/chest_empty")
end
