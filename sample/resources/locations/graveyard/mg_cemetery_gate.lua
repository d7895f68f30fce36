-- The graveyard's iron gate: a click starts the cemetery gate minigame; once its letters read right the
-- gate stands open.
---idle
function onStateEnter(object)
    setCursor(object, "interact")
    setTexture(object, "mg_cemetery_gate")
end
function onLMouseUp(object)
    gotoMinigameCemeteryGate()
end
---open
function onStateEnter(object)
    setTexture(object, "mg_cemetery_gate_open")
end
function onLMouseUp(object)
    gotoMinigameCemeteryGate()
end
