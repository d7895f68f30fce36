/*
 * Implements the script functions that read or change one game object named by the first argument:
 * its script state machine, its enabled, visible and interactive flags, texture, cursor, timer and
 * alpha. Setters write the object's record first and then, where findShownObject yields a scene
 * node or sound for it, mirror the value there, so an object not currently shown changes only in
 * its record. Any argument that fails to read leaves everything unchanged and gives no result.
 */
#include "game/scripting/ScriptObjects.h"

#include "engine/core/NameHash.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureInst.h"
#include "engine/render/TextureMan.h"
#include "engine/scene/SceneObject2d.h"
#include "engine/sound/SoundInst.h"
#include "game/data/Object.h"
#include "game/scripting/LuaFsmInst.h"
#include "game/scripting/ScriptArguments.h"
#include "game/scripting/ScriptTargets.h"
#include "game/scripting/ShownObject.h"

#include <cmath>

namespace
{
// Reads (object, boolean); both are checked before the setter runs.
template <class Apply>
int setFlag(lua_State* lua, Apply apply)
{
    // Both arguments are read before the check, and the shown object is looked up only once both
    // are valid, then handed to apply alongside the record.
    Gamecore::Object* object = objectArgument(lua, 1);
    const boost::optional<bool> value = booleanArgument(lua, 2);
    if (object && value)
        apply(*object, *value, findShownObject(*object));
    return noResult();
}
}

int scriptGotoState(lua_State* lua)
{
    Gamecore::Object* object = objectArgument(lua, 1);
    const boost::optional<std::string> state = stringArgument(lua, 2);
    // An object whose state machine has no current state is left alone, so gotoState acts only
    // once the machine is initialized; isInState below still answers for such an object from its
    // initial state.
    if (!object || !state || !object->script || !object->script->currentState)
        return noResult();
    // Kept alive: the callbacks may take the object out of its location.
    const boost::intrusive_ptr<Gamecore::Object> keep(object);
    keep->gotoState(nameHashString(*state));
    return noResult();
}

int scriptIsInState(lua_State* lua)
{
    Gamecore::Object* object = objectArgument(lua, 1);
    const boost::optional<std::string> state = stringArgument(lua, 2);
    if (!object || !state || !object->script)
        return noResult();
    const LuaFsmInst& instance = *object->script;
    // Before initialization the initial state stands in, so with initial state "idle" and none
    // entered yet, isInState(object, "idle") is true while gotoState would do nothing; both sides
    // compare as nameHashString hashes.
    const std::uint32_t current = instance.currentState ? *instance.currentState : instance.fsm->initialState;
    return booleanResult(lua, current == nameHashString(*state));
}

int scriptIsObjectFsmInitialized(lua_State* lua)
{
    Gamecore::Object* object = objectArgument(lua, 1);
    if (!object || !object->script)
        return noResult();
    return booleanResult(lua, object->script->currentState.has_value());
}

int scriptSetEnabled(lua_State* lua)
{
    return setFlag(lua, [](Gamecore::Object& object, bool value, const ShownObject& shown) {
        object.enabled = value;
        if (!shown.node)
            return;
        shown.node->setEnabled(value);
        for (SceneNode* child : shown.node->getChildren())
            child->setEnabled(value);
    });
}

int scriptSetVisible(lua_State* lua)
{
    return setFlag(lua, [](Gamecore::Object& object, bool value, const ShownObject& shown) {
        object.visible = value;
        if (shown.node)
            shown.node->setVisible(value);
        if (!shown.sound)
            return;
        if (value)
        {
            shown.sound->setLooping(true);
            shown.sound->play();
        }
        else
            shown.sound->stop();
    });
}

int scriptSetInteractive(lua_State* lua)
{
    return setFlag(lua, [](Gamecore::Object& object, bool value, const ShownObject& shown) {
        object.interactive = value;
        if (shown.node)
            shown.node->setInteractive(value);
    });
}

int scriptSetTexture(lua_State* lua)
{
    Gamecore::Object* object = objectArgument(lua, 1);
    const boost::optional<std::string> path = scriptPathArgument(lua, 2);
    if (!object || !path)
        return noResult();
    // The path is stored before the shown checks, so an object that is not shown, or a missing
    // texture manager, still leaves the new texture in the record.
    object->texture = *path;
    const ShownObject shown = findShownObject(*object);
    if (!shown.node || !textureMan)
        return noResult();
    boost::intrusive_ptr<Texture> texture = textureMan->get(*path);
    // A path the manager cannot load falls back to its default resource; if that is absent too,
    // the node keeps its old picture.
    if (!texture)
        texture = textureMan->getDefaultResource();
    if (texture)
        shown.node->setPicture(createTextureInst(texture));
    return noResult();
}

int scriptSetCursor(lua_State* lua)
{
    Gamecore::Object* object = objectArgument(lua, 1);
    const boost::optional<Name<Gamecore::Cursor>> cursor = nameArgument<Gamecore::Cursor>(lua, 2);
    if (object && cursor)
        object->cursor = *cursor;
    return noResult();
}

int scriptSetDefaultCursor(lua_State* lua)
{
    if (Gamecore::Object* object = objectArgument(lua, 1))
        object->cursor = boost::none;
    return noResult();
}

int scriptSetTimer(lua_State* lua)
{
    Gamecore::Object* object = objectArgument(lua, 1);
    const boost::optional<double> seconds = numberArgument(lua, 2);
    if (object && seconds)
        object->setTimer(*seconds);
    return noResult();
}

int scriptGetAlpha(lua_State* lua)
{
    Gamecore::Object* object = objectArgument(lua, 1);
    if (!object)
        return noResult();
    const ShownObject shown = findShownObject(*object);
    // When the object is shown, the node's current alpha is returned in preference to the
    // record's.
    return numberResult(lua, shown.node ? shown.node->getAlpha() : object->alpha);
}

int scriptSetAlpha(lua_State* lua)
{
    Gamecore::Object* object = objectArgument(lua, 1);
    const boost::optional<double> value = numberArgument(lua, 2);
    if (!object || !value)
        return noResult();
    // Example: 1.5 is stored as 1, -0.2 as 0 and NaN as 0, in the record and on the node alike.
    float alpha = static_cast<float>(*value);
    // NaN fails both comparisons of a plain clamp; it must not reach the record or the renderer.
    if (std::isnan(alpha) || alpha < 0.0f)
        alpha = 0.0f;
    else if (alpha > 1.0f)
        alpha = 1.0f;
    object->alpha = alpha;
    const ShownObject shown = findShownObject(*object);
    if (shown.node)
    {
        shown.node->setAlpha(alpha);
        shown.node->setAlphaRecursive(alpha);
    }
    return noResult();
}
