-- The hall's ouija board: a click starts the ouija board minigame.
---idle
function onStateEnter(object)
    setCursor(object, "interact")
end
function onLMouseUp(object)
    gotoMinigameOuijiBoard()
end
