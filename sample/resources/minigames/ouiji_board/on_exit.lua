-- Left with the board open (spelled or skipped) but not yet clicked: the hall's board shows it open and
-- the player is told what is left to do.
if isMinigameFinishedWithoutReward_OuijiBoard() and not isMinigameFinishedOuijiBoard() then
    gotoState("manor.hall.mg_ouiji_board", "open")
    showHint("puzzles/ouiji_board/hints/opened")
end
