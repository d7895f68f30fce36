-- A door with a prelude shared by both states.
material = "oak"

---closed
closedOnly = true
function onLMouseUp(object)
    clicks = (clicks or 0) + 1
    report("closed", object, clicks, material, openOnly)
end

---open
openOnly = true
function onLMouseUp(object)
    report("open", object, clicks, material, closedOnly)
end
