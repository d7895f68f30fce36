-- The trampled ground among the graves: a click, or the lantern put on it, starts the sweep for the two
-- spirits with the lantern as the light. The box that leaves the sweep shows for the sweep alone: the
-- sweep's exit script hides it again.
local function startSweep()
    setVisible("village.graveyard.leave_spirits", true)
    gotoRevealSpiritsMode("lantern", "leave_spirits", "ghost_a", "ghost_b")
end
---idle
function onStateEnter(object)
    setCursor(object, "interact")
end
function onLMouseUp(object)
    if gotoRevealSpiritsMode then
        startSweep()
    end
end
function onInventoryApplied(object, item)
    if item == "lantern" and gotoRevealSpiritsMode then
        startSweep()
    end
end
