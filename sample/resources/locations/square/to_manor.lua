-- A sign to the manor, a shortcut while the travel map does not exist: a click travels to the hall.
---idle
function onLMouseUp(object)
    gotoLocation("manor.hall")
end
