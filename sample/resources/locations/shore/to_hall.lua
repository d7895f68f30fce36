-- A sign back to the hall: a click walks there.
---idle
function onStateEnter(object)
    setCursor(object, "interact")
end
function onLMouseUp(object)
    gotoLocation("manor.hall")
end
