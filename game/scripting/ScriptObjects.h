#pragma once

struct lua_State;

// The script functions on a location object's script state, flags and looks. Each names its object by
// "zone.location.object"; an object that is not found, or an argument of the wrong type, means no effect
// and no result. A change goes into the object's record, which the saved progress keeps and the location
// screen builds the scene from; while the object is on screen its scene object changes at once too.

// "gotoState" (object, state): the object's script goes to the state (leaving and entering run), also
// to one its script lacks; nothing while the script has no current state.
int scriptGotoState(lua_State* lua);
// "isInState" (object, state): the current state, or the script's initial state while none is set, is
// that one; nil for an object without a script.
int scriptIsInState(lua_State* lua);
// "isObjectFsmInitialized" (object): the script has a current state; nil for an object without one.
int scriptIsObjectFsmInitialized(lua_State* lua);
// "setEnabled", "setVisible", "setInteractive" (object, boolean): the flag; only a boolean counts. A
// shown object's sound plays while it is visible and stops while it is hidden.
int scriptSetEnabled(lua_State* lua);
int scriptSetVisible(lua_State* lua);
int scriptSetInteractive(lua_State* lua);
// "setTexture" (object, path relative to the script): the object's picture; a picture that does not
// load shows the default texture while the record keeps the path.
int scriptSetTexture(lua_State* lua);
// "setCursor" (object, cursor name), "setDefaultCursor" (object): the cursor shown over the object.
int scriptSetCursor(lua_State* lua);
int scriptSetDefaultCursor(lua_State* lua);
// "setTimer" (object, seconds): "onTimer" runs once the seconds have passed on screen.
int scriptSetTimer(lua_State* lua);
// "getAlpha" (object), "setAlpha" (object, alpha in [0, 1]; outside values and NaN are clamped).
int scriptGetAlpha(lua_State* lua);
int scriptSetAlpha(lua_State* lua);
