-- The attic's little dove cote: a click starts the dove cote minigame. Once the dove is shut in, the cote
-- shows it behind locked doors, and a click only says so.
---idle
function onStateEnter(object)
    setCursor(object, "interact")
end
function onLMouseUp(object)
    gotoMinigameDoveCote()
end
---done
function onStateEnter(object)
    setCursor(object, "interact")
    setTexture(object, "mg_dove_cote_done")
end
function onLMouseUp(object)
    showHint("locations/attic/dove_cote_done")
end
