#pragma once

#include <string>

class SceneObject2d;
class TiXmlElement;

namespace Gui
{
// The hidden picture that decides the hit test of a control in place of its own picture.

// A new hidden mask object under the control's object.
SceneObject2d* createHitMask(SceneObject2d& owner, const char* name);
// The "mask" element: the texture of "src" (the default texture when it is missing), with an
// optional "width" and "height".
void readHitMask(SceneObject2d& mask, const TiXmlElement& element, const std::string& path);
// The mask's answer when it has a picture; otherwise the owner's.
bool hitTestWithMask(SceneObject2d& owner, SceneObject2d& mask, int x, int y);
}
