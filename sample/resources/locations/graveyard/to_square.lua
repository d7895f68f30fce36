-- A sign back to the square: a click walks there.
---idle
function onStateEnter(object)
    setCursor(object, "interact")
end
function onLMouseUp(object)
    gotoLocation("village.square")
end
