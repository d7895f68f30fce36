-- The sticks for the voodoo doll: a click takes them into the inventory; taken, they are no longer there.
---lying
function onStateEnter(object)
    setCursor(object, "interact_taking")
end
function onLMouseUp(object)
    addInventoryObject("sticks")
    setVisible(object, false)
    gotoState(object, "taken")
end
---taken
function onStateEnter(object)
    setVisible(object, false)
end
