#include "game/scripting/ScriptDialogs.h"

#include "game/fsm/Fsm.h"
#include "game/screens/dialog/DialogEvents.h"
#include "game/scripting/CurrentScript.h"
#include "game/scripting/LuaFsm.h"
#include "game/scripting/ScriptArguments.h"

#include <lua.hpp>

namespace
{
// Opens a dialog of that kind with the text of argument 1 and the optional script text of argument 2,
// used only when it is a non-empty string.
int showDialogOfKind(lua_State* lua, const char* kind)
{
    const boost::optional<std::string> text = stringArgument(lua, 1);
    if (!text || !fsm)
        return noResult();
    std::string script;
    std::string scriptName;
    const LuaFsm* current = currentScript();
    if (lua_type(lua, 2) == LUA_TSTRING && current)
    {
        script = stringArgument(lua, 2, std::string());
        if (!script.empty())
            scriptName = current->name;
    }
    fsm->postEvent(DialogEvents::OpenDialog(kind, *text, std::string(), std::string(), script, scriptName));
    return noResult();
}
}

int scriptShowMessageDialog(lua_State* lua)
{
    return showDialogOfKind(lua, "message");
}

int scriptShowConfirmationDialog(lua_State* lua)
{
    return showDialogOfKind(lua, "confirmation");
}
