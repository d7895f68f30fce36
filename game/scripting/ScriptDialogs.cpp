#include "game/scripting/ScriptDialogs.h"

#include "game/fsm/Fsm.h"
#include "game/screens/dialog/DialogEvents.h"
#include "game/scripting/CurrentScript.h"
#include "game/scripting/LuaFsm.h"
#include "game/scripting/ScriptArguments.h"

#include <lua.hpp>

namespace
{
// A path argument that may be relative: resolved against the running script, an empty text stays
// empty. None when it is no string.
boost::optional<std::string> dialogPathArgument(lua_State* lua, int index)
{
    const boost::optional<std::string> text = stringArgument(lua, index);
    if (!text)
        return boost::none;
    if (text->empty())
        return std::string();
    return scriptPathArgument(lua, index);
}

// Posts the dialog with the optional script text of argument `scriptIndex`, used only when it is a
// non-empty string: it runs under the name of the script that opens the dialog, so its relative paths
// resolve as that script's do.
void postDialog(lua_State* lua, const std::string& kind, const std::string& text, const std::string& image,
                const std::string& sound, int scriptIndex, bool closeOnSoundEnd)
{
    std::string script;
    std::string scriptName;
    const LuaFsm* current = currentScript();
    if (scriptIndex > 0 && scriptIndex <= lua_gettop(lua) && lua_type(lua, scriptIndex) == LUA_TSTRING && current)
    {
        script = stringArgument(lua, scriptIndex, std::string());
        if (!script.empty())
            scriptName = current->name;
    }
    fsm->postEvent(DialogEvents::OpenDialog(kind, text, image, sound, script, scriptName, nullptr, closeOnSoundEnd));
}

int showDialogOfKind(lua_State* lua, const char* kind)
{
    const boost::optional<std::string> text = stringArgument(lua, 1);
    if (text && fsm)
        postDialog(lua, kind, *text, std::string(), std::string(), 2, false);
    return noResult();
}
}

int scriptShowDialog(lua_State* lua)
{
    const boost::optional<std::string> kind = stringArgument(lua, 1);
    if (kind && fsm)
        postDialog(lua, *kind, std::string(), std::string(), std::string(), 0, false);
    return noResult();
}

int scriptShowMessageDialog(lua_State* lua)
{
    return showDialogOfKind(lua, "message");
}

int scriptShowMessageDialogWithImage(lua_State* lua)
{
    const boost::optional<std::string> text = stringArgument(lua, 1);
    const boost::optional<std::string> image = dialogPathArgument(lua, 2);
    if (text && image && fsm)
        postDialog(lua, "message_with_image", *text, *image, std::string(), 3, false);
    return noResult();
}

int scriptShowMessageDialogWithSound(lua_State* lua)
{
    // The sound goes where the dialog plays it; the message stays open until the player closes it.
    const boost::optional<std::string> text = stringArgument(lua, 1);
    const boost::optional<std::string> sound = dialogPathArgument(lua, 2);
    if (text && sound && fsm)
        postDialog(lua, "message", *text, std::string(), *sound, 3, false);
    return noResult();
}

int scriptShowTalkingFaceDialog(lua_State* lua)
{
    const boost::optional<std::string> text = stringArgument(lua, 1);
    const boost::optional<std::string> face = dialogPathArgument(lua, 2);
    const boost::optional<std::string> sound = dialogPathArgument(lua, 3);
    if (text && face && sound && fsm)
        postDialog(lua, "talking_face", *text, *face, *sound, 4, true);
    return noResult();
}

int scriptShowConfirmationDialog(lua_State* lua)
{
    return showDialogOfKind(lua, "confirmation");
}
