-- Runs after the reveal-spirits mode ends: the sweep counts as done for the saved game.
if revealSpirits_finish then
    revealSpirits_finish()
end
if probe then
    probe("reveal spirits exit")
end
