-- A sign on the square: a click walks to the well.
---idle
function onLMouseUp(object)
    gotoLocation("village.well")
end
