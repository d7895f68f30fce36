-- The apothecary's mortar: it opens the first of the three potions not yet mixed. Each potion's finish
-- script moves the mortar on to the next one. While the potion's loa still waits for its things, a word
-- says where they come from and where the bottle goes; once the loa is full the riddle takes over.
---grease
function onStateEnter(object)
    setCursor(object, "interact")
end
function onLMouseUp(object)
    if not isLoaFullGraveyardGrease() then
        showHint("spellmixing/graveyard_grease/hints/on_enter")
    end
    gotoMinigameGraveyardGrease()
end
-- A thing dropped on the mortar from the strip goes on the loa inside, once the mortar is open.
function onInventoryApplied(object, item)
    showHint("spellmixing/common/hints/open_the_mortar")
end
---spirits
function onLMouseUp(object)
    if not isLoaFullSpiritRevealingMixture() then
        showHint("spellmixing/spirit_revealing_mixture/hints/on_enter")
    end
    gotoMinigameSpiritRevealingMixture()
end
function onInventoryApplied(object, item)
    showHint("spellmixing/common/hints/open_the_mortar")
end
---antidote
function onLMouseUp(object)
    if not isLoaFullAconiteAntidote() then
        showHint("spellmixing/aconite_antidote/hints/on_enter")
    end
    gotoMinigameAconiteAntidote()
end
function onInventoryApplied(object, item)
    showHint("spellmixing/common/hints/open_the_mortar")
end
---done
function onStateEnter(object)
    setDefaultCursor(object)
end
