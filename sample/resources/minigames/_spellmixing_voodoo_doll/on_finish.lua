-- The doll is finished: the small doll on the apothecary's shelf shows it, and the player takes the doll
-- along for the voodoo circle in the graveyard.
gotoState("village.apothecary_shelf.mg_voodoo_doll", "done")
if not wasInventoryObjectFound("doll") then
    addInventoryObject("doll")
end
