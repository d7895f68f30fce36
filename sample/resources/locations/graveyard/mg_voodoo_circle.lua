-- The ring on the graveyard's ground: the first click hands over the chalk that lies by it and teaches
-- the circle's spell (its page in the spell book lists the steps), then starts the voodoo circle
-- minigame, as every later click does. The doll for its centre is the one made on the apothecary's
-- shelf, the candle the shelf's candle.
---idle
function onStateEnter(object)
    setCursor(object, "interact")
end
function onLMouseUp(object)
    if not wasInventoryObjectFound("chalk") then
        addInventoryObject("chalk")
    end
    -- Every click, so that the page shows again in a continued game (its visibility is not saved).
    enableSpell("voodoo_circle")
    gotoMinigameVoodooCircle()
end
