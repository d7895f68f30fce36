-- The old woman by the well: a click lets her speak in a talking-face dialog, her face beside her words
-- and her voice playing; she tells who can name the dead that block the well.
---idle
function onLMouseUp(object)
    showTalkingFaceDialog("%well_villager_talk%", "/locations/well/villager_face", "/locations/well/villager_voice")
end
