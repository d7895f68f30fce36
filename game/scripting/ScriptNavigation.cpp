/*
 * Turns script arguments into navigation events for the game state machine fsm: a "zone.location"
 * text parsed into an ObjectPath, or a hidden-object scene and round resolved through the game
 * data's registry. Each function posts at most one deferred event and returns no result; a bad
 * argument or a missing machine posts nothing.
 */
#include "game/scripting/ScriptNavigation.h"

#include "game/data/GameData.h"
#include "game/data/HobRegistry.h"
#include "game/data/ObjectPath.h"
#include "game/fsm/Fsm.h"
#include "game/fsm/FsmEvents.h"
#include "game/scripting/ScriptArguments.h"
#include "game/scripting/ScriptTargets.h"
#include "platform/Random.h"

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

int scriptGotoHob(lua_State* lua)
{
    const boost::optional<std::string> round = stringArgument(lua, 2);
    const boost::optional<std::string> scene = scriptPathArgument(lua, 1);
    if (!scene || !round)
        return noResult();
    const Gamecore::HobRegistry::HobKey key(Name<Gamecore::Hob>(*scene), *round);
    // Drawn whether or not a new round needs it, so the sequence does not depend on the registry.
    const unsigned int seed = static_cast<unsigned int>(Random::rand());
    // The seed above is drawn only once both arguments are valid but before this check, so a call
    // with no machine or registry still advances the shared random sequence.
    GameData* data = scriptGameData();
    if (!fsm || !data || !data->hobRegistry)
        return noResult();
    Gamecore::Hob* hob = data->hobRegistry->getHob(key.roundName, seed, key.name.index, key.name.instance);
    fsm->postDeferredEvent(FsmEvents::GotoHob(hob));
    return noResult();
}
