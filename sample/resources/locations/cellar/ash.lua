-- A heap of ash on the cellar floor: a click takes it.
---idle
function onStateEnter(object)
    setCursor(object, "interact_taking")
end
function onLMouseUp(object)
    addInventoryObject("ash")
    setVisible("manor.cellar.ash", false)
end
