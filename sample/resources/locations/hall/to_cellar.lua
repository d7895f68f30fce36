-- A sign in the hall: a click walks to the cellar.
---idle
function onLMouseUp(object)
    gotoLocation("manor.cellar")
end
