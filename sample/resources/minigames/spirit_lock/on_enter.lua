-- Until the lock is turned it says how: both pieces into their halves, then one drag round; with the
-- pieces already in place (found and no longer carried), only how to turn it.
local function placed(piece)
    return wasInventoryObjectFound(piece) and not hasInventoryObject(piece)
end
if not isMinigameFinishedSpiritLock() then
    if placed("lock_piece_a") and placed("lock_piece_b") then
        showHint("puzzles/spirit_lock/hints/need_to_turn_the_lock")
    else
        showHint("puzzles/spirit_lock/hints/on_enter")
    end
end
