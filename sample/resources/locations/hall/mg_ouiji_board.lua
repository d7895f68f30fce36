-- The hall's ouija board: a click starts the ouija board minigame; once the board has opened it shows
-- its emptied hollow.
---idle
function onStateEnter(object)
    setCursor(object, "interact")
    setTexture(object, "mg_ouiji_board")
end
function onLMouseUp(object)
    gotoMinigameOuijiBoard()
end
---open
function onStateEnter(object)
    setCursor(object, "interact")
    setTexture(object, "mg_ouiji_board_open")
end
function onLMouseUp(object)
    gotoMinigameOuijiBoard()
end
