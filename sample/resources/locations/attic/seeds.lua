-- A bag of seeds on the attic floor: a click takes it.
---idle
function onLMouseUp(object)
    addInventoryObject("seeds")
    setVisible("manor.attic.seeds", false)
end
