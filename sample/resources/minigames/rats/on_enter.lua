-- Until the rats have fled, the cellar's mirrors say what they are for.
if not isMinigameFinishedRats() then
    showHint("puzzles/rats/hints/on_enter")
end
