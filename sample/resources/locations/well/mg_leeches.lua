-- The table by the well, covered with leeches: the first click hands over the three blood oranges that
-- catch them; every click starts the leeches minigame. Once the cloth is rolled up the table is clear.
---idle
function onStateEnter(object)
    setCursor(object, "interact")
end
function onLMouseUp(object)
    if not wasInventoryObjectFound("orange_1") then
        addInventoryObject("orange_1")
        addInventoryObject("orange_2")
        addInventoryObject("orange_3")
    end
    gotoMinigameLeeches()
end
---clear
function onStateEnter(object)
    setTexture(object, "mg_leeches_clear")
end
function onLMouseUp(object)
    gotoMinigameLeeches()
end
