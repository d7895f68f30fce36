-- A sign in the hall: a click walks to the attic.
---idle
function onLMouseUp(object)
    gotoLocation("manor.attic")
end
