-- The doll is finished: the small doll on the apothecary's shelf shows it.
gotoState("village.apothecary_shelf.mg_voodoo_doll", "done")
