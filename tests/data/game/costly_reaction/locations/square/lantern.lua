-- The square's lantern with a reaction that never ends of itself: a click joins 4 MB strings without
-- end (a few instructions a join, each copying 8 MB).
---unlit
function onLMouseUp(object)
    probe("joining")
    local s = "x" for i = 1, 22 do s = s .. s end while true do local t = s .. s end
end
