-- A sign in the hall to the carriage: a click opens the travel map, as the carriage at the well does.
---idle
function onStateEnter(object)
    setCursor(object, "interact")
end
function onLMouseUp(object)
    gotoCarriage()
end
