-- The small doll on the shelf opens the voodoo doll; once it is finished the shelf shows the finished doll,
-- which still opens the minigame.
---idle
function onStateEnter(object)
    setCursor(object, "interact")
    setTexture(object, "mg_voodoo_doll")
end
function onLMouseUp(object)
    gotoMinigameVoodooDoll()
end
---done
function onStateEnter(object)
    setTexture(object, "mg_voodoo_doll_done")
end
function onLMouseUp(object)
    gotoMinigameVoodooDoll()
end
