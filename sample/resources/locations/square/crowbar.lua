-- A crowbar left by the stall, for the nailed-down box of the stall's round: a click takes it; taken, it
-- is no longer there.
---lying
function onLMouseUp(object)
    addInventoryObject("crowbar")
    setVisible(object, false)
    gotoState(object, "taken")
end
---taken
function onStateEnter(object)
    setVisible(object, false)
end
