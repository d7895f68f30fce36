-- A dry sponge on the attic floor: a click takes it.
---idle
function onLMouseUp(object)
    addInventoryObject("sponge")
    setVisible("manor.attic.sponge", false)
end
