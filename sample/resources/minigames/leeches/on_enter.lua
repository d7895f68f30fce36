-- Each time the table opens: while leeches are left, how they are caught, which the cloth does not show
-- (they come up only now and then); once they are all gone, that the roll is what is left to click.
if not isMinigameFinishedWithoutReward_Leeches() then
    showHint("puzzles/leeches/hints/on_enter")
elseif not isMinigameFinishedLeeches() then
    showHint("puzzles/leeches/hints/roll_up")
end
