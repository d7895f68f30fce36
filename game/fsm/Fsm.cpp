#include "game/fsm/Fsm.h"

#include "game/fsm/states/Main.h"
#include "game/fsm/states/MainIdle.h"

Fsm* fsm = nullptr;

Fsm::Fsm() = default;

Fsm::~Fsm()
{
    destroyStatesWithoutExitHooks(*this);
}

void Fsm::start()
{
    initiate();
}
