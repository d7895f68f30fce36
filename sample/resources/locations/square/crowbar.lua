-- A crowbar left by the stall, for the nailed-down box of the stall's round: a click takes it; taken, it
-- is no longer there.
---lying
function onStateEnter(object)
    setCursor(object, "interact_taking")
end
function onLMouseUp(object)
    addInventoryObject("crowbar")
    setVisible(object, false)
    gotoState(object, "taken")
end
---taken
function onStateEnter(object)
    setVisible(object, false)
end
