-- The ring on the graveyard's ground: the first click hands over the chalk that lies by it, the next one
-- teaches the circle's spell; every click starts the voodoo circle minigame. The doll for its centre is
-- the one made on the apothecary's shelf, the candle the shelf's candle.
---idle
function onStateEnter(object)
    setCursor(object, "interact")
end
function onLMouseUp(object)
    if not wasInventoryObjectFound("chalk") then
        addInventoryObject("chalk")
    elseif not isSpellEnabled("voodoo_circle") then
        enableSpell("voodoo_circle")
    end
    gotoMinigameVoodooCircle()
end
