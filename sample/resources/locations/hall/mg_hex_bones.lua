-- The bowl of hex bones in the hall: a click starts the hex bones minigame.
---idle
function onLMouseUp(object)
    gotoMinigameHexBones()
end
