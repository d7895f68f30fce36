#include "game/scripting/ScriptNavigation.h"

#include "game/data/ObjectPath.h"
#include "game/fsm/Fsm.h"
#include "game/fsm/FsmEvents.h"
#include "game/scripting/ScriptArguments.h"

namespace
{
// The zone and location keys of a "zone.location" argument.
boost::optional<ObjectPath> locationPathArgument(lua_State* lua, int index)
{
    const boost::optional<std::string> text = stringArgument(lua, index);
    if (!text)
        return boost::none;
    return parseObjectPath(*text);
}
}

int scriptGotoLocation(lua_State* lua)
{
    const boost::optional<ObjectPath> path = locationPathArgument(lua, 1);
    if (path && fsm)
        fsm->postDeferredEvent(FsmEvents::GotoLocation(path->zone, path->location));
    return noResult();
}

int scriptGotoInSet(lua_State* lua)
{
    const boost::optional<ObjectPath> path = locationPathArgument(lua, 1);
    if (path && fsm)
        fsm->postDeferredEvent(FsmEvents::GotoInSet(path->zone, path->location));
    return noResult();
}
