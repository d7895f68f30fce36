-- A golden piece of a lock on the cellar floor: a click takes it.
---idle
function onStateEnter(object)
    setCursor(object, "interact_taking")
end
function onLMouseUp(object)
    addInventoryObject("lock_piece_a")
    setVisible("manor.cellar.lock_piece_a", false)
end
