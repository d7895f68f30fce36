-- A prelude that never ends, which every state of the file runs again.
while true do end
