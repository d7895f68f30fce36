#pragma once

// The effect scenes the HUD shares between its states, built once at start-up after the game state
// machine and deleted at shutdown before it. Empty until the HUD's screens exist.
class HudResources
{
public:
    HudResources() = default;
    HudResources(const HudResources&) = delete;
    HudResources& operator=(const HudResources&) = delete;
};

// The HUD's resources; null outside the run.
extern HudResources* hudResources;

void createHudResources();
