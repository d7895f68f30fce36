-- The market stall: a click opens the square's hidden-object scene.
---idle
function onLMouseUp(object)
    gotoHob("/hobs/square/scene.xml", "round1")
end
