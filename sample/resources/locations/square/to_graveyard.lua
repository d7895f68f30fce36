-- A sign on the square: a click walks to the graveyard.
---idle
function onStateEnter(object)
    setCursor(object, "interact")
end
function onLMouseUp(object)
    gotoLocation("village.graveyard")
end
