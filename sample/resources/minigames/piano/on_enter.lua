-- Until its lid is open, the piano says what it is about: a key click (or a short wait) plays the tune,
-- the player then plays it back, and the piano plays it again only after a wrong key.
if not isMinigameFinishedWithoutReward_Piano() then
    showHint("puzzles/piano/hints/listen")
end
