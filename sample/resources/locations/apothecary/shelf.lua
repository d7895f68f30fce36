-- The apothecary's shelf: a click opens the close-up of the shelf over the shop.
---idle
function onStateEnter(object)
    setCursor(object, "interact")
end
function onLMouseUp(object)
    gotoInSet("village.apothecary_shelf")
end
