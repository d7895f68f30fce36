-- The reward of the wheel is taken: the amulet goes to the inventory.
addInventoryObject("skull_amulet")
