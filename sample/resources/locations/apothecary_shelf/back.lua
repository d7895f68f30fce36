-- The small arrow of the shelf's close-up: a click goes back to the shop.
---idle
function onStateEnter(object)
    setCursor(object, "interact")
end
function onLMouseUp(object)
    gotoLocation("village.apothecary")
end
