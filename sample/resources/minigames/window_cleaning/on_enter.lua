-- Until the window is clean, entering says how it is cleaned: the bowl on the table, the sponge dipped,
-- each pane rubbed with the button held, and from the top pane down, since dirty water runs down.
if not isMinigameFinishedWindowCleaning() then
    showHint("puzzles/window_cleaning/hints/on_enter")
end
