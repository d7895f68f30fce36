/*
 * Functions for hints, tutorial bubbles, sounds and the string table. Hint keys are parsed by
 * hintDescFromKey into a HintDesc, and the registry of the installed game data then enables,
 * disables or queries that hint. Sounds are played through one helper that picks the effects or
 * ambient group of the machine by member pointer. Tutorial bubbles are posted as scenario events
 * only while a gameplay scenario runs and tutorials are on.
 */
#include "game/scripting/ScriptHints.h"

#include "engine/core/StringBase.h"
#include "engine/sound/SoundFx.h"
#include "game/data/GameData.h"
#include "game/data/HintBottle.h"
#include "game/data/HintDesc.h"
#include "game/data/HintRegistry.h"
#include "game/fsm/Fsm.h"
#include "game/fsm/ScenarioEvents.h"
#include "game/scripting/ScriptArguments.h"
#include "game/scripting/ScriptTargets.h"

#include <lua.hpp>

namespace
{
// Bubble ids posted by showTutorialHint; carriageBubble is also looked up in shownTutorialBubbles.
const int carriageBubble = 12;
const int newAreasBubble = 13;

// The registry and the hint of argument 1, when both are there.
Gamecore::HintRegistry* hintArguments(lua_State* lua, Gamecore::HintDesc& hint)
{
    GameData* data = scriptGameData();
    const boost::optional<std::string> key = stringArgument(lua, 1);
    if (!data || !data->hintRegistry || !key)
        return nullptr;
    const boost::optional<Gamecore::HintDesc> found = Gamecore::hintDescFromKey(*key);
    if (!found)
        return nullptr;
    hint = *found;
    return data->hintRegistry.get();
}

// The member pointer lets the effects and ambient functions share this body; the path is resolved
// against the running script.
int playOn(lua_State* lua, SoundThread Fsm::*group)
{
    const boost::optional<std::string> path = scriptPathArgument(lua, 1);
    if (path && fsm)
        playSoundFx(fsm->*group, soundFxList(), *path);
    return noResult();
}
}

int scriptShowHint(lua_State* lua)
{
    const boost::optional<std::string> key = stringArgument(lua, 1);
    // Without the string table nothing is shown, while getString gives "" in the same case.
    if (key && fsm && stringBase)
        fsm->showTextMessage(stringBase->get(Name<StringBase>(*key)));
    return noResult();
}

int scriptEnableLocationHint(lua_State* lua)
{
    Gamecore::HintDesc hint;
    if (Gamecore::HintRegistry* registry = hintArguments(lua, hint))
        registry->enableHint(hint);
    return noResult();
}

int scriptDisableLocationHint(lua_State* lua)
{
    Gamecore::HintDesc hint;
    if (Gamecore::HintRegistry* registry = hintArguments(lua, hint))
        registry->disableHint(hint);
    return noResult();
}

int scriptIsLocationHintUsed(lua_State* lua)
{
    Gamecore::HintDesc hint;
    if (Gamecore::HintRegistry* registry = hintArguments(lua, hint))
        return booleanResult(lua, registry->isHintUsed(hint));
    return noResult();
}

int scriptRechargeHintBottle(lua_State*)
{
    GameData* data = scriptGameData();
    // Setting the charge to 1.0f refills the bottle.
    if (data && data->hintBottle)
        data->hintBottle->charge = 1.0f;
    return noResult();
}

int scriptStartTutorials(lua_State*)
{
    if (GameData* data = scriptGameData())
        data->tutorialsEnabled = true;
    return noResult();
}

int scriptShowTutorialHint(lua_State* lua)
{
    GameData* data = scriptGameData();
    const boost::optional<std::string> name = stringArgument(lua, 1);
    if (!data || !name || !fsm || !fsm->findGameplayScenario() || !data->tutorialsEnabled)
        return noResult();
    boost::optional<Math::Vector3> point;
    const boost::optional<double> x = numberArgument(lua, 2);
    const boost::optional<double> y = numberArgument(lua, 3);
    // The position is given only when both x and y read as numbers; z is always 0.
    if (x && y)
        point = Math::Vector3(static_cast<float>(*x), static_cast<float>(*y), 0.0f);
    if (*name == "carriage")
    {
        // Skipped once the carriage bubble's id is in shownTutorialBubbles; "new_areas" has no
        // such check, and other names post nothing.
        if (!data->shownTutorialBubbles.count(carriageBubble))
            fsm->postEvent(ScenarioEvents::ShowHintBubble(carriageBubble, point));
    }
    else if (*name == "new_areas")
        fsm->postEvent(ScenarioEvents::ShowHintBubble(newAreasBubble, point));
    return noResult();
}

int scriptPlaySound(lua_State* lua)
{
    return playOn(lua, &Fsm::effectsSounds);
}

int scriptPlayEnvSound(lua_State* lua)
{
    return playOn(lua, &Fsm::ambientSounds);
}

int scriptGetString(lua_State* lua)
{
    const boost::optional<std::string> key = stringArgument(lua, 1);
    if (!key)
        return noResult();
    // An unknown key still gets whatever the table returns; only a missing table forces "".
    return stringResult(lua, stringBase ? stringBase->get(Name<StringBase>(*key)) : std::string());
}

int scriptLog(lua_State* lua)
{
    // Read as the other functions read their arguments, so a table or nil is no error either.
    stringArgument(lua, 1);
    return noResult();
}
