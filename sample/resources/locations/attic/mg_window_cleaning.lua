-- The attic's greasy window: a click starts the window-cleaning minigame.
---idle
function onLMouseUp(object)
    gotoMinigameWindowCleaning()
end
