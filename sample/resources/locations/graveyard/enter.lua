-- Runs each time the player comes to the graveyard, also on the way back from its minigames and after a
-- saved game is continued: the gates of the graveyard. Behind the closed cemetery gate only the gate and
-- the way back show. Once the gate stands open, the wheel of skulls, the ring and the things to take
-- (those not yet taken) show; the trampled ground where the spirits walk shows while the spirit-revealing
-- mixture is mixed, the lantern carried and the spirits not yet found; the altar that banishes them shows
-- once the circle is drawn and the spirits were found; the spirits leave once they are banished. The box that leaves the sweep shows only during a
-- sweep, which the trampled ground starts.
local inside = "village.graveyard."
local gateOpen = isMinigameFinishedCemeteryGate() == true

setVisible(inside .. "leave_spirits", false)

setVisible(inside .. "mg_skulls_obey", gateOpen)
setVisible(inside .. "mg_voodoo_circle", gateOpen)

local things = {"apple", "poisoned_apple", "empty_bottle", "red_string"}
for i = 1, #things do
    local thing = inside .. things[i]
    setVisible(thing, gateOpen and isInState(thing, "lying") == true)
end

local spiritsFound = isMinigameFinishedRevealSpirits() == true
setVisible(inside .. "reveal_spot", gateOpen and not spiritsFound and
    isMinigameFinishedSpiritRevealingMixture() == true and hasInventoryObject("lantern") == true)
setVisible(inside .. "mg_banish_spirits", gateOpen and spiritsFound and voodooCircle_isCircleDrawn() == true)
-- A spirit not yet found is unseen as the player comes: one a sweep left half shown fades on its own, and
-- a player who walks away before that fade ends must not find it standing half shown on the way back.
local spirits = {"ghost_a", "ghost_b"}
for i = 1, #spirits do
    local spirit = inside .. spirits[i]
    if isInState(spirit, "found") ~= true then
        setAlpha(spirit, 0)
    end
end
if isMinigameFinishedBanishSpirits() == true then
    setVisible(inside .. "ghost_a", false)
    setVisible(inside .. "ghost_b", false)
end
-- The lantern leaves with the last of the sweep and the banishing; a game saved before it did so, with
-- both done, still carries it: it goes here.
if spiritsFound and isMinigameFinishedBanishSpirits() == true then
    removeInventoryObject("lantern")
end
