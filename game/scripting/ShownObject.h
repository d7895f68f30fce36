#pragma once

class SceneObject2d;
class SoundInst;

namespace Gamecore
{
class Object;
}

// What the location screen shows of an object right now. Script functions that change how an object
// looks change its record first (the screen builds the scene from the records whenever it shows a
// location) and then, while the object is on screen, its scene object too.
struct ShownObject
{
    // False while the location screen is not active or shows another location (the inset's location
    // counts while an inset is open); then the record is all there is.
    bool shown = false;
    // The screen's scene object and looping sound for the object; either may be null while shown.
    SceneObject2d* node = nullptr;
    SoundInst* sound = nullptr;
};

ShownObject findShownObject(const Gamecore::Object& object);
