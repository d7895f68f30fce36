-- The attic's greasy window: a click starts the window-cleaning minigame.
---idle
function onStateEnter(object)
    setCursor(object, "interact")
end
function onLMouseUp(object)
    gotoMinigameWindowCleaning()
end
