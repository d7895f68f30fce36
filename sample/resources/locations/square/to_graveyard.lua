-- A sign on the square: a click walks to the graveyard.
---idle
function onLMouseUp(object)
    gotoLocation("village.graveyard")
end
