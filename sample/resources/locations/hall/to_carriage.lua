-- A sign in the hall to the carriage: a click opens the travel map, as the carriage at the well does. The
-- hall's first visit puts it in its state "arrived", which tells the hint script that the carriage has
-- brought the player to the manor; it leads to the map the same.
---idle
function onStateEnter(object)
    setCursor(object, "interact")
end
function onLMouseUp(object)
    gotoCarriage()
end
---arrived
function onStateEnter(object)
    setCursor(object, "interact")
end
function onLMouseUp(object)
    gotoCarriage()
end
