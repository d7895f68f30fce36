-- The note pinned beside the stall: a click reads it out in a message dialog of two pages, the first
-- of which turns by itself after four seconds. Once read, the note is in its state "read" (which the
-- hint script reads); it reads out the same.
local function readOut()
    showMessageDialog("%square_note%|4000|%square_note_more%")
end
---idle
function onStateEnter(object)
    setCursor(object, "interact")
end
function onLMouseUp(object)
    readOut()
    gotoState(object, "read")
end
---read
function onStateEnter(object)
    setCursor(object, "interact")
end
function onLMouseUp(object)
    readOut()
end
