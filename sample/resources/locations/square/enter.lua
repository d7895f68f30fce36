-- Runs each time the player comes to the square, after the first visit's script. An emptied stall's sparks
-- are switched off here: the stall empties while its hidden-object round is on screen, where a state's
-- entry cannot reach the square's particles, and a shown square builds them anew from its file.
if isInState("village.square.stall", "empty") == true then
    setParticleEmittersEnabled("village.square.stall", false)
end
