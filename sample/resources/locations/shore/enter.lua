-- Runs each time the player comes to the shore. Once the sail is sewn the boat waits with it set; while
-- the laid-out sail still waits for its needle, the shore says where one may be found.
local sewn = isMinigameFinishedSail() == true
setVisible("manor.shore.boat", sewn)
if not sewn and sail_isFabricFit() and not hasInventoryObject("needle") then
    showHint("locations/shore/needle_wanted")
end
