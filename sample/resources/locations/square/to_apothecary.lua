-- A sign on the square: a click walks to the apothecary.
---idle
function onLMouseUp(object)
    gotoLocation("village.apothecary")
end
