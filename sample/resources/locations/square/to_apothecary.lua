-- A sign on the square: a click walks to the apothecary.
---idle
function onStateEnter(object)
    setCursor(object, "interact")
end
function onLMouseUp(object)
    gotoLocation("village.apothecary")
end
