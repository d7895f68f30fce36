-- A sign back to the hall: a click walks there.
---idle
function onLMouseUp(object)
    gotoLocation("manor.hall")
end
