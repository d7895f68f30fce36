-- Left with the lid open (played or skipped) and the key still inside: the hall's piano shows it open,
-- and the player is told there is something to take.
if isMinigameFinishedWithoutReward_Piano() then
    gotoState("manor.hall.mg_piano", "open")
    if not isMinigameFinishedPiano() then
        showHint("puzzles/piano/hints/opened")
    end
end
