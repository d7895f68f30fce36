-- A coil of rope on the attic floor: a click takes it.
---idle
function onStateEnter(object)
    setCursor(object, "interact_taking")
end
function onLMouseUp(object)
    addInventoryObject("rope")
    setVisible("manor.attic.rope", false)
end
