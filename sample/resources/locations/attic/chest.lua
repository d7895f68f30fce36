-- The old chest under the attic's roof: a click opens its hidden-object round. The round's complete script
-- hands over the needle at its bottom and leaves the chest empty, so a finished round is not opened anew.
-- Once the sail is done the needle is of no use: the chest opens its round without it.
---idle
function onStateEnter(object)
    setCursor(object, "interact")
end
function onLMouseUp(object)
    if isMinigameFinishedSail() == true then
        gotoHob("/hobs/attic/scene.xml", "searched")
    else
        gotoHob("/hobs/attic/scene.xml", "round1")
    end
end
---empty
function onLMouseUp(object)
    showHint("locations/attic/chest_empty")
end
