-- A sign back to the square: a click walks there.
---idle
function onLMouseUp(object)
    gotoLocation("village.square")
end
