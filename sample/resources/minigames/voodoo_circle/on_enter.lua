-- Until the circle is done, entering it says its steps: clear it, trace its ring with the chalk from the
-- inventory, then put the spell items in, the doll in the middle.
if isMinigameFinishedVoodooCircle() ~= true then
    showHint("puzzles/voodoo_circle/hints/on_enter")
end
