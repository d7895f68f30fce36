-- The bowl of hex bones in the hall: a click starts the hex bones minigame.
---idle
function onStateEnter(object)
    setCursor(object, "interact")
end
function onLMouseUp(object)
    gotoMinigameHexBones()
end
