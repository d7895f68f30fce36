-- The attic's greasy window: a click starts the window-cleaning minigame. Once every pane is cleaned the
-- window shows clear glass.
---idle
function onStateEnter(object)
    setCursor(object, "interact")
end
function onLMouseUp(object)
    gotoMinigameWindowCleaning()
end
---clean
function onStateEnter(object)
    setCursor(object, "interact")
    setTexture(object, "mg_window_cleaning_clean")
end
function onLMouseUp(object)
    gotoMinigameWindowCleaning()
end
