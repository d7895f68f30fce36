#pragma once

struct lua_State;

// The script functions that animate a location object. None gives a result. The four on animation sets
// ("playAnimation", "stopAnimation", "rewindAnimation", "removeAnimation": object, set path relative to
// the script [, seconds]) work on the live instance while the object is on screen and on the object's
// list of attached animations while it is not; the screen turns that list into instances when it shows
// the location. A set started off screen is recorded not looped, and starting never rewinds.
int scriptPlayAnimation(lua_State* lua);
int scriptStopAnimation(lua_State* lua);
int scriptRewindAnimation(lua_State* lua);
int scriptRemoveAnimation(lua_State* lua);

// The rest act only on an object on screen, and remember nothing otherwise: the "environment" set of the
// object's whole subtree ("playTreeAnimation" (object, looped, forward), "stopTreeAnimation" (object),
// "rewindTreeAnimation" (object, seconds)), its particle emitters ("setParticleEmittersEnabled" (object,
// boolean)) and a second of presimulation for the particle systems on the object's own node
// ("requestParticlesPresim" (object, number): none for 0).
int scriptPlayTreeAnimation(lua_State* lua);
int scriptStopTreeAnimation(lua_State* lua);
int scriptRewindTreeAnimation(lua_State* lua);
int scriptSetParticleEmittersEnabled(lua_State* lua);
int scriptRequestParticlesPresim(lua_State* lua);
