-- The bowl of hex bones in the hall: a click starts the hex bones minigame; once the bones read their
-- phrase they lie laid out before the bowl.
---idle
function onStateEnter(object)
    setCursor(object, "interact")
    setTexture(object, "mg_hex_bones")
end
function onLMouseUp(object)
    gotoMinigameHexBones()
end
---done
function onStateEnter(object)
    setCursor(object, "interact")
    setTexture(object, "mg_hex_bones_done")
end
function onLMouseUp(object)
    gotoMinigameHexBones()
end
