-- The blocked well: a click starts the minigame that spells the names of those who lie in it, once they
-- are known (the well's enter script learns them when the skulls obey); until then a message with the
-- well's picture says that nobody has told them, and the well goes to its state "asked" (which the hint
-- script reads), where a click does the same. Once every name is spelled the well is free.
local function open(object)
    if blockedWell_isNameKnown("Leo") == true then
        gotoMinigameBlockedWell()
    else
        showMessageDialogWithImage("%well_names_unknown%", "/locations/well/mg_blocked_well")
        gotoState(object, "asked")
    end
end
---idle
function onStateEnter(object)
    setCursor(object, "interact")
end
function onLMouseUp(object)
    open(object)
end
---asked
function onStateEnter(object)
    setCursor(object, "interact")
end
function onLMouseUp(object)
    open(object)
end
---free
function onStateEnter(object)
    setTexture(object, "mg_blocked_well_free")
end
function onLMouseUp(object)
    gotoMinigameBlockedWell()
end
