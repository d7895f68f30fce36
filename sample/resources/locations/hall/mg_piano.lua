-- The hall's piano: a click starts the piano minigame; once its lid has opened the piano shows it open.
---idle
function onStateEnter(object)
    setCursor(object, "interact")
    setTexture(object, "mg_piano")
end
function onLMouseUp(object)
    gotoMinigamePiano()
end
---open
function onStateEnter(object)
    setCursor(object, "interact")
    setTexture(object, "mg_piano_open")
end
function onLMouseUp(object)
    gotoMinigamePiano()
end
