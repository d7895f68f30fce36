-- Until the door is open it says what to do: before the ash is rubbed on, how to bring out the carved
-- syllables and what they must spell; once the ash is used, only what the syllables must spell.
if not isMinigameFinishedCellarDoors() then
    if wasInventoryObjectFound("ash") and not hasInventoryObject("ash") then
        showHint("puzzles/cellar_doors/hints/letters_revealed")
    else
        showHint("puzzles/cellar_doors/hints/on_enter")
    end
end
