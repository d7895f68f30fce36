-- The market stall: a click opens the square's hidden-object scene. The round's complete script leaves the
-- stall "empty": its sparks stop (here when the square is shown, else in the square's "enter" script), and a
-- click only says that nothing is left to find there.
---idle
function onStateEnter(object)
    setCursor(object, "interact")
end
function onLMouseUp(object)
    gotoHob("/hobs/square/scene.xml", "round1")
end
---empty
function onStateEnter(object)
    setParticleEmittersEnabled(object, false)
end
function onLMouseUp(object)
    showHint("locations/square/stall_empty")
end
