-- A sign back to the hall: a click walks there. The cellar's first visit puts it in its state "arrived",
-- which tells the hint script that the carriage has brought the player to the manor; it leads to the hall
-- the same.
---idle
function onStateEnter(object)
    setCursor(object, "interact")
end
function onLMouseUp(object)
    gotoLocation("manor.hall")
end
---arrived
function onStateEnter(object)
    setCursor(object, "interact")
end
function onLMouseUp(object)
    gotoLocation("manor.hall")
end
