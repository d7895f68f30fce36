-- The doll is finished: the small doll on the apothecary's shelf shows it, the player takes the doll along
-- for the voodoo circle in the graveyard, and a last word says so in place of the call to combine.
gotoState("village.apothecary_shelf.mg_voodoo_doll", "done")
if not wasInventoryObjectFound("doll") then
    addInventoryObject("doll")
end
showHint("spellmixing/voodoo_doll/hints/doll_finished")
