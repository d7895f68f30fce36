-- The folded sail on the shore: the first click hands over the cloth and the thread, and every click
-- opens the sail. The needle that sews it lies in the attic's chest. Once sewn the sail is on the boat,
-- and the folded one is gone from the shore.
---idle
function onStateEnter(object)
    setCursor(object, "interact")
end
function onLMouseUp(object)
    addInventoryObject("cloth_a")
    addInventoryObject("cloth_b")
    addInventoryObject("thread")
    gotoState("manor.shore.mg_sail", "given")
    gotoMinigameSail()
end
---given
function onLMouseUp(object)
    gotoMinigameSail()
end
---sewn
function onStateEnter(object)
    setVisible(object, false)
end
