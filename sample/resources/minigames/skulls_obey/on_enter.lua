-- Until the amulet is taken, the wheel says what it is about: a click turns a skull under the marker and
-- it speaks its word; the order is scratched on the wall; the opened lid leaves the amulet to be taken.
if isMinigameFinishedSkullsObey() ~= true then
    showHint("puzzles/skulls_obey/hints/on_enter")
end
