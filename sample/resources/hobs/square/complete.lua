-- Runs when the congratulation dialog of the finished round closes, before the screen fades out: the
-- stallholder's prize, the jar of toad oil the apothecary's cabinet misses and a jar of baking soda that
-- looks like it.
if not wasInventoryObjectFound("toad_oil") then
    addInventoryObject("toad_oil")
    addInventoryObject("baking_soda")
end
