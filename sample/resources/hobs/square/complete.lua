-- Runs when the congratulation dialog of the finished round closes, before the screen fades out: the
-- stallholder's prize, the jar of toad oil the apothecary's cabinet misses and a jar of baking soda that
-- looks like it. The stall is empty from now on, so the finished round is not opened anew (its box would
-- ask again for the crowbar the first round used up).
if not wasInventoryObjectFound("toad_oil") then
    addInventoryObject("toad_oil")
    addInventoryObject("baking_soda")
end
gotoState("village.square.stall", "empty")
-- The crowbar is spent on the box: a round skipped before it was picked up leaves none lying by the stall.
gotoState("village.square.crowbar", "taken")
