-- The moss for the voodoo doll: a click takes it into the inventory; taken, it is no longer there.
---lying
function onStateEnter(object)
    setCursor(object, "interact_taking")
end
function onLMouseUp(object)
    addInventoryObject("moss")
    setVisible(object, false)
    gotoState(object, "taken")
end
---taken
function onStateEnter(object)
    setVisible(object, false)
end
