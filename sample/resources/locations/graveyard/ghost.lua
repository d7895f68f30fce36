-- A spirit of the graveyard: once the sweep has made it fully visible it counts as found, and reports
-- itself; the banishing potion sends it away for good.
---idle
function onSpiritRevealed(object)
    gotoState(object, "found")
    if probe then
        probe("spirit revealed", object)
    end
end
---found
---banished
function onStateEnter(object)
    setVisible(object, false)
end
