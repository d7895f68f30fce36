-- Until the gate is open, its stones say what they are for: a click turns a stone to its next letter,
-- and the four stones are the missing word of the line carved round them.
if isMinigameFinishedCemeteryGate() ~= true then
    showHint("puzzles/cemetery_gate/hints/on_enter")
end
