-- A mirror leaning on a crate in the middle of the cellar: a click starts the rats minigame.
---idle
function onStateEnter(object)
    setCursor(object, "interact")
end
function onLMouseUp(object)
    gotoMinigameRats()
end
