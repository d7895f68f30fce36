-- Until its lid is open, the piano says what it is about: a key click (or a wait) plays the tune, and
-- the player then plays it back.
if not isMinigameFinishedWithoutReward_Piano() then
    showHint("puzzles/piano/hints/listen")
end
