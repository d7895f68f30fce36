-- A mirror leaning on a crate in the middle of the cellar: a click starts the rats minigame; once the
-- rats have fled the light falls on it.
---idle
function onStateEnter(object)
    setCursor(object, "interact")
    setTexture(object, "mg_rats")
end
function onLMouseUp(object)
    gotoMinigameRats()
end
---clear
function onStateEnter(object)
    setCursor(object, "interact")
    setTexture(object, "mg_rats_clear")
end
function onLMouseUp(object)
    gotoMinigameRats()
end
