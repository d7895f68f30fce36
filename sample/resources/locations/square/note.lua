-- The note pinned beside the stall: a click reads it out in a message dialog.
---idle
function onLMouseUp(object)
    showMessageDialog(getString("locations/square/note"))
end
