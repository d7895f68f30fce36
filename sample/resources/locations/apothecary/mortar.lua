-- The apothecary's mortar: it opens the first of the three potions not yet mixed. Each potion's finish
-- script moves the mortar on to the next one.
---grease
function onStateEnter(object)
    setCursor(object, "interact")
end
function onLMouseUp(object)
    gotoMinigameGraveyardGrease()
end
---spirits
function onLMouseUp(object)
    gotoMinigameSpiritRevealingMixture()
end
---antidote
function onLMouseUp(object)
    gotoMinigameAconiteAntidote()
end
---done
function onStateEnter(object)
    setDefaultCursor(object)
end
