-- The attic's little dove cote: a click starts the dove cote minigame.
---idle
function onLMouseUp(object)
    gotoMinigameDoveCote()
end
