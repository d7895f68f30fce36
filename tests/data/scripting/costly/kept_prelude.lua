-- A prelude that keeps a 16 MB string, which every state of the file holds again.
kept = "x" for i = 1, 24 do kept = kept .. kept end
