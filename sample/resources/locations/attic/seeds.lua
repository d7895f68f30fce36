-- A bag of seeds on the attic floor: a click takes it.
---idle
function onStateEnter(object)
    setCursor(object, "interact_taking")
end
function onLMouseUp(object)
    addInventoryObject("seeds")
    setVisible("manor.attic.seeds", false)
end
