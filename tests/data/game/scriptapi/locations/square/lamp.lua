-- Reports its state changes, clicks, animations and timer to the test.
---off
function onStateLeave(object) probe("leave off") end
function onStateEnter(object) probe("enter off") end
function onLMouseDown(object)
    probe("down begins")
    gotoState(object, "on")
    probe("down ends", isInState(object, "on"))
end
function onAnimationFinished(object, animation) probe("finished", animation) end
function onTimer(object) probe("timer") end
---on
function onStateLeave(object) probe("leave on") end
function onStateEnter(object) probe("enter on") end
function onAnimationFinished(object, animation) probe("finished", animation) end
