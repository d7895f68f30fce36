#pragma once

#include <boost/optional.hpp>

#include <string>
#include <utility>

class Fsm;
class MenuGui;
class SceneGame;
class SceneNode;
class SceneObject2d;
class TiXmlDocument;
class TiXmlElement;

// What the spell-book and plant-book screens share: their layout files, pictures, sounds and controls.
namespace BookParts
{
extern const char* const halfDarkTexture;
extern const char* const openSound;
extern const char* const closeSound;

// The file read and parsed; false when it is missing or does not parse.
bool readDocument(const std::string& path, TiXmlDocument& document);
// The two integer attributes of the parent's child element; none when the element is missing, lacks
// one of them or one is not a whole number.
boost::optional<std::pair<int, int>> intPair(const TiXmlElement* parent, const char* element, const char* first,
                                             const char* second);
// The text attribute of the parent's child element; none when either is missing.
boost::optional<std::string> text(const TiXmlElement* parent, const char* element, const char* attribute);

// An unnamed picture of the texture under the parent at (x, y, z); null when the texture cannot be had.
SceneObject2d* addPicture(SceneGame& scene, SceneNode& parent, const std::string& texturePath, float x, float y,
                          float z);
// The dimming picture over the whole game window.
void addHalfDark(SceneGame& scene, SceneNode& parent);

// Enables or disables the controls' button of that name (other widgets are left alone). Enabling a
// disabled button shows it hovered or normal by the GUI's last pointer position.
void setButtonEnabled(MenuGui& controls, const char* name, bool enabled);

void playSound(Fsm& machine, const char* name);
// Clears the depth buffer to the far plane.
void clearDepth();
void draw(SceneGame& scene);
}
