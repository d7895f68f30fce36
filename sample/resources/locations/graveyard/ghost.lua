-- A spirit of the graveyard: once the sweep has made it fully visible it counts as found, and reports
-- itself.
---idle
function onSpiritRevealed(object)
    gotoState(object, "found")
    if probe then
        probe("spirit revealed", object)
    end
end
---found
