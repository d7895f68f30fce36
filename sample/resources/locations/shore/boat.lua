-- The boat rigged with the sewn sail: a click sets sail. The outro plays, and its script ends the game.
---idle
function onStateEnter(object)
    setCursor(object, "interact")
end
function onLMouseUp(object)
    gotoCutscene("outro", "/scripts/end", true)
end
