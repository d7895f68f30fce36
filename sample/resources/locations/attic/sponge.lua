-- A dry sponge on the attic floor: a click takes it.
---idle
function onStateEnter(object)
    setCursor(object, "interact_taking")
end
function onLMouseUp(object)
    addInventoryObject("sponge")
    setVisible("manor.attic.sponge", false)
end
