-- The ring on the graveyard's ground: the first click hands over the doll, the candle and the chalk,
-- the next one teaches the circle's spell; every click starts the voodoo circle minigame.
---idle
function onLMouseUp(object)
    if not wasInventoryObjectFound("doll") then
        addInventoryObject("doll")
        addInventoryObject("candle")
        addInventoryObject("chalk")
    elseif not isSpellEnabled("voodoo_circle") then
        enableSpell("voodoo_circle")
    end
    gotoMinigameVoodooCircle()
end
