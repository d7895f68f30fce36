-- The old chest under the attic's roof: a click opens its hidden-object round. The round's complete script
-- hands over the needle at its bottom and leaves the chest empty, so a finished round is not opened anew.
---idle
function onStateEnter(object)
    setCursor(object, "interact")
end
function onLMouseUp(object)
    gotoHob("/hobs/attic/scene.xml", "round1")
end
---empty
function onLMouseUp(object)
    showHint("locations/attic/chest_empty")
end
