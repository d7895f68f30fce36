-- Joins two 4 MB strings without end: a few instructions a join, each copying 8 MB.
local s = "x" for i = 1, 22 do s = s .. s end while true do local t = s .. s end
