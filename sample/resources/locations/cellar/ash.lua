-- A heap of ash on the cellar floor: a click takes it.
---idle
function onLMouseUp(object)
    addInventoryObject("ash")
    setVisible("manor.cellar.ash", false)
end
