/*
 * Runs one node of the update tree: its before-children, its own onUpdate, its after-children, and
 * then the optional self-delete.
 */
#include "engine/core/UpdateHandler.h"

UpdateHandler::~UpdateHandler()
{
    disconnectAll();
}

void UpdateHandler::update(double dt)
{
    BeforeList::callUpdate(dt);
    onUpdate(dt);
    AfterList::callUpdate(dt);
    // Deletion comes last, after the after-children, so the whole frame's update finishes before
    // the handler goes; nothing touches the handler after this.
    if (selfDelete)
        delete this;
}

void UpdateHandler::onUpdate(double)
{
}

CallbackHook* UpdateHandler::connectBefore(UpdateHandler* child, bool holdsReference)
{
    return BeforeList::connect(child, holdsReference);
}

CallbackHook* UpdateHandler::connectAfter(UpdateHandler* child, bool holdsReference)
{
    return AfterList::connect(child, holdsReference);
}

UpdateHandler& UpdateHandler::root()
{
    static UpdateHandler handler;
    return handler;
}
