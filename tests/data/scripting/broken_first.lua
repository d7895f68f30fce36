---broken
function onLMouseUp(object
---works
function onLMouseUp(object)
    report("works", object)
end
