-- Until the lock is turned it says how: the two pieces into their halves, then one drag round.
if not isMinigameFinishedSpiritLock() then
    showHint("puzzles/spirit_lock/hints/on_enter")
end
