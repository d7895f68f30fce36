-- A bowl of cleaning mixture on the attic floor: a click takes it.
---idle
function onStateEnter(object)
    setCursor(object, "interact_taking")
end
function onLMouseUp(object)
    addInventoryObject("mixture_grease_cleaning")
    setVisible("manor.attic.cleaning_mixture", false)
end
