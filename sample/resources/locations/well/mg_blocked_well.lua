-- The blocked well: the villagers have told the names of those who lie in it; a click starts the
-- minigame that spells them. Once every name is spelled the well is free.
---idle
function onLMouseUp(object)
    blockedWell_addKnownName("Leo")
    blockedWell_addKnownName("Leon")
    blockedWell_addKnownName("Mara")
    gotoMinigameBlockedWell()
end
---free
function onStateEnter(object)
    setTexture(object, "mg_blocked_well_free")
end
function onLMouseUp(object)
    gotoMinigameBlockedWell()
end
