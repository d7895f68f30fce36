-- Runs the first time the player enters the shop: the apothecary hands over the spell book with its
-- first recipe and the plant book with the herbs of the village. Each book function is called only
-- when the game offers it.
if enableSpellBook then
    enableSpellBook()
end
if enableSpell then
    enableSpell("graveyard_grease")
end
if enablePlantBook then
    enablePlantBook()
end
if enablePlantBookPage then
    enablePlantBookPage("nightshade")
    enablePlantBookPage("mandrake")
    enablePlantBookPage("wolfsbane")
    enablePlantBookPage("garlic")
    enablePlantBookPage("rue")
end
