---idle
function onLMouseUp(object)
    probe("carriage")
end
