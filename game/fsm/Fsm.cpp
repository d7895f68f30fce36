#include "game/fsm/Fsm.h"

#include "game/fsm/states/Main.h"
#include "game/fsm/states/MainIdle.h"

Fsm* fsm = nullptr;

Fsm::Fsm() = default;

Fsm::~Fsm()
{
    destroyStatesWithoutExitHooks(*this);
}

bool createFsm()
{
    try
    {
        fsm = new Fsm();
        return true;
    }
    catch (const Fsm::Exception&)
    {
        return false;
    }
}

void Fsm::loadCursors()
{
}

void Fsm::updateCursor()
{
    updateCursor(0, 0);
}

void Fsm::start()
{
    initiate();
}
