-- Honey for the potions of the mortar: a click takes it; taken, it is no longer there.
---lying
function onLMouseUp(object)
    addInventoryObject("honey")
    setVisible(object, false)
    gotoState(object, "taken")
end
---taken
function onStateEnter(object)
    setVisible(object, false)
end
