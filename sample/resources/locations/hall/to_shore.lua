-- A sign in the hall: a click walks to the shore.
---idle
function onStateEnter(object)
    setCursor(object, "interact")
end
function onLMouseUp(object)
    gotoLocation("manor.shore")
end
