-- The old woman by the well: a click lets her speak in a talking-face dialog, her face beside her words
-- and her voice playing; she tells who can name the dead that block the well, and once the skulls obey
-- she repeats the names they told, so that they are not lost with the skulls' whisper. Once heard, she is
-- in her state "heard" (which the hint script reads); she speaks the same.
local function speak()
    if isMinigameFinishedSkullsObey() == true then
        showTalkingFaceDialog("%well_villager_names%", "/locations/well/villager_face", "/locations/well/villager_voice")
    else
        showTalkingFaceDialog("%well_villager_talk%", "/locations/well/villager_face", "/locations/well/villager_voice")
    end
end
---idle
function onStateEnter(object)
    setCursor(object, "interact")
end
function onLMouseUp(object)
    speak()
    gotoState(object, "heard")
end
---heard
function onStateEnter(object)
    setCursor(object, "interact")
end
function onLMouseUp(object)
    speak()
end
