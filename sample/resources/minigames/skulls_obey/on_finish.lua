-- The reward of the wheel is taken: the amulet goes to the inventory, and the skulls whisper the names of
-- those who lie in the well (the names the well's minigame asks for).
addInventoryObject("skull_amulet")
showHint("locations/well/names_told")
