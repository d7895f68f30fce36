-- Compares a 16 MB string with itself without end: one instruction reads it twice over.
local s = "x" for i = 1, 24 do s = s .. s end while true do local less = s < s end
