-- A sign to the manor's attic, a shortcut while the road to the manor is unfinished: a click travels there.
---idle
function onLMouseUp(object)
    gotoLocation("manor.attic")
end
