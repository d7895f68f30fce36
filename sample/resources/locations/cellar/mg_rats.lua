-- A mirror leaning on a crate in the middle of the cellar: a click starts the rats minigame.
---idle
function onLMouseUp(object)
    gotoMinigameRats()
end
