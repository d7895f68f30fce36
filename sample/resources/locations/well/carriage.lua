-- The carriage at the well: a click opens the travel map. The coachman drives to the manor only once the
-- village is at peace, every one of its minigames finished; until then the map offers no journey.
local function villageAtPeace()
    return isMinigameFinishedCemeteryGate() == true and isMinigameFinishedGraveyardGrease() == true and
        isMinigameFinishedSpiritRevealingMixture() == true and isMinigameFinishedAconiteAntidote() == true and
        isMinigameFinishedSortApothecaryItems() == true and isMinigameFinishedVoodooDoll() == true and
        isMinigameFinishedRevealSpirits() == true and isMinigameFinishedSkullsObey() == true and
        isMinigameFinishedVoodooCircle() == true and isMinigameFinishedBanishSpirits() == true and
        isMinigameFinishedBlockedWell() == true and isMinigameFinishedLeeches() == true
end
---idle
function onStateEnter(object)
    setCursor(object, "interact")
end
function onLMouseUp(object)
    if villageAtPeace() then
        allowZoneAccess("manor")
    end
    gotoCarriage()
end
