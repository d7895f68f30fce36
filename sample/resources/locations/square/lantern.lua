-- The lantern in the square: a click lights it, a click on the lit lantern takes it along (the lantern
-- that shows the spirits in the graveyard). As it lights, its flame catches (an animation that tells the
-- script when it is over), a tone plays, and a timer keeps the light flickering while it burns.
---unlit
function onStateEnter(object)
    setCursor(object, "interact")
    setTexture(object, "lantern_unlit")
    setAlpha(object, 1)
end
function onLMouseUp(object)
    gotoState(object, "lit")
end
---lit
function onStateEnter(object)
    setCursor(object, "interact_taking")
    setTexture(object, "lantern_lit")
    rewindAnimation(object, "flame", 0)
    playAnimation(object, "flame")
    playSound("light")
    setTimer(object, 0.5)
end
function onTimer(object)
    dimmed = not dimmed
    if dimmed then
        setAlpha(object, 0.8)
    else
        setAlpha(object, 1)
    end
    setTimer(object, 0.5)
end
function onAnimationFinished(object, animation)
    if animation == "flame" then
        showHint("locations/square/lantern_lit")
    end
end
function onLMouseUp(object)
    addInventoryObject("lantern")
    gotoState(object, "taken")
end
---taken
function onStateEnter(object)
    setVisible(object, false)
end
