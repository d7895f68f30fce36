-- The apothecary's cabinet: the first click hands over the toad oil that is missing from it and the
-- baking soda that looks like one; every click opens the sort apothecary items minigame.
---closed
function onLMouseUp(object)
    addInventoryObject("toad_oil")
    addInventoryObject("baking_soda")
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
