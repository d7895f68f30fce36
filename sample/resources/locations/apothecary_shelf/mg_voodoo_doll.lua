-- The small doll on the shelf opens the voodoo doll; once it is finished it opens the finished doll.
---idle
function onStateEnter(object)
    setCursor(object, "interact")
end
function onLMouseUp(object)
    gotoMinigameVoodooDoll()
end
---done
function onLMouseUp(object)
    gotoMinigameVoodooDoll()
end
