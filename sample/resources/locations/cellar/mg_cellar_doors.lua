-- A low door in the cellar wall with syllables carved in it: a click starts the cellar doors minigame;
-- once the word is spoken the door stands open.
---idle
function onStateEnter(object)
    setCursor(object, "interact")
    setTexture(object, "mg_cellar_doors")
end
function onLMouseUp(object)
    gotoMinigameCellarDoors()
end
---open
function onStateEnter(object)
    setCursor(object, "interact")
    setTexture(object, "mg_cellar_doors_open")
end
function onLMouseUp(object)
    gotoMinigameCellarDoors()
end
