-- The apothecary's cabinet: every click opens the sort apothecary items minigame. The toad oil missing
-- from it (and the baking soda that looks like it) come from the square's stall, the prize of its round.
---closed
function onStateEnter(object)
    setCursor(object, "interact")
end
function onLMouseUp(object)
    gotoState(object, "opened")
    gotoMinigameSortApothecaryItems()
end
---opened
function onLMouseUp(object)
    gotoMinigameSortApothecaryItems()
end
---sorted
function onLMouseUp(object)
    gotoMinigameSortApothecaryItems()
end
---emptied
function onLMouseUp(object)
    gotoMinigameSortApothecaryItems()
end
