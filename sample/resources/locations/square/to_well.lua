-- A sign on the square: a click walks to the well.
---idle
function onStateEnter(object)
    setCursor(object, "interact")
end
function onLMouseUp(object)
    gotoLocation("village.well")
end
