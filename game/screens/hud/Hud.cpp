#include "game/screens/hud/Hud.h"

namespace
{
FsmStates::HudStates::Invisible* liveInvisible = nullptr;
}

FsmStates::HudStates::Invisible::Invisible()
{
    liveInvisible = this;
}

FsmStates::HudStates::Invisible::~Invisible()
{
    liveInvisible = nullptr;
}

FsmStates::HudStates::Invisible* FsmStates::HudStates::Invisible::live()
{
    return liveInvisible;
}
