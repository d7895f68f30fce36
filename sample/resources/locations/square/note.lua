-- The note pinned beside the stall: a click reads it out in a message dialog of two pages, the first
-- of which turns by itself after four seconds.
---idle
function onStateEnter(object)
    setCursor(object, "interact")
end
function onLMouseUp(object)
    showMessageDialog("%square_note%|4000|%square_note_more%")
end
