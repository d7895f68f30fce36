-- The attic's little dove cote: a click starts the dove cote minigame.
---idle
function onStateEnter(object)
    setCursor(object, "interact")
end
function onLMouseUp(object)
    gotoMinigameDoveCote()
end
