-- A spirit of the graveyard: it reports itself once the sweep has made it fully visible.
---idle
function onSpiritRevealed(object)
    if probe then
        probe("spirit revealed", object)
    end
end
