-- A sign in the hall: a click walks to the attic.
---idle
function onStateEnter(object)
    setCursor(object, "interact")
end
function onLMouseUp(object)
    gotoLocation("manor.attic")
end
