-- Runs each time the player comes to the well, also on the way back from its minigames and after a saved
-- game is continued. Once the skulls of the graveyard obey, they have told the names of those who lie in
-- the well: the well knows them from then on.
if isMinigameFinishedSkullsObey() == true then
    blockedWell_addKnownName("Leo")
    blockedWell_addKnownName("Leon")
    blockedWell_addKnownName("Mara")
end
