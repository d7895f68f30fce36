-- The ring on the graveyard's ground: a click starts the voodoo circle minigame.
---idle
function onLMouseUp(object)
    gotoMinigameVoodooCircle()
end
