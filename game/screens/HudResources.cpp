#include "game/screens/HudResources.h"

HudResources* hudResources = nullptr;

void createHudResources()
{
    delete hudResources;
    hudResources = new HudResources();
}
