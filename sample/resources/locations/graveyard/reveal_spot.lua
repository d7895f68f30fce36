-- The trampled ground among the graves: a click with the lantern starts the sweep for the two spirits.
---idle
function onLMouseUp(object)
    if gotoRevealSpiritsMode then
        gotoRevealSpiritsMode("lantern", "leave_spirits", "ghost_a", "ghost_b")
    end
end
