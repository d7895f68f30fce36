-- The trampled ground among the graves: a click, or the lantern put on it, starts the sweep for the two
-- spirits with the lantern as the light.
---idle
function onLMouseUp(object)
    if gotoRevealSpiritsMode then
        gotoRevealSpiritsMode("lantern", "leave_spirits", "ghost_a", "ghost_b")
    end
end
function onInventoryApplied(object, item)
    if item == "lantern" and gotoRevealSpiritsMode then
        gotoRevealSpiritsMode("lantern", "leave_spirits", "ghost_a", "ghost_b")
    end
end
