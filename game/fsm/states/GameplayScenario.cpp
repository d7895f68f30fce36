#include "game/fsm/states/GameplayScenario.h"

namespace
{
FsmStates::GameplayScenario* liveScenario = nullptr;
}

FsmStates::GameplayScenario::GameplayScenario(my_context context) : my_base(context)
{
    liveScenario = this;
}

FsmStates::GameplayScenario::~GameplayScenario()
{
    liveScenario = nullptr;
}

FsmStates::GameplayScenario* FsmStates::GameplayScenario::live()
{
    return liveScenario;
}

bool FsmStates::GameplayScenario::isOverHintDescription(int, int) const
{
    return false;
}

bool FsmStates::GameplayScenario::isOverHintBubble(int, int) const
{
    return false;
}
