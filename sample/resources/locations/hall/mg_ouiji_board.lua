-- The hall's ouija board: a click starts the ouija board minigame.
---idle
function onLMouseUp(object)
    gotoMinigameOuijiBoard()
end
