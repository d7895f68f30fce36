-- A sign in the hall: a click walks to the shore.
---idle
function onLMouseUp(object)
    gotoLocation("manor.shore")
end
