-- A sign in the hall: a click walks to the cellar.
---idle
function onStateEnter(object)
    setCursor(object, "go_down")
end
function onLMouseUp(object)
    gotoLocation("manor.cellar")
end
