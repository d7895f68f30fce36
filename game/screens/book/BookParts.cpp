/*
 * Helpers the book screens share to read their XML layouts, place pictures, play the open and
 * close sounds, toggle buttons and draw their scenes. Reading is tolerant: a missing file, element
 * or attribute gives false or none instead of an error, so a screen builds with whatever parts it
 * finds. Pictures need the texture manager, clearing needs the render system and drawing needs a
 * camera; without them these calls do nothing.
 */
#include "game/screens/book/BookParts.h"

#include "engine/core/FileRead.h"
#include "engine/core/TiXmlExt.h"
#include "engine/gui/Button.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextureInst.h"
#include "engine/render/TextureMan.h"
#include "engine/scene/SceneCamera.h"
#include "engine/scene/SceneGame.h"
#include "engine/scene/SceneObject2d.h"
#include "engine/sound/SoundFx.h"
#include "game/fsm/Fsm.h"
#include "game/screens/menu/MenuGui.h"

#include <tinyxml.h>

const char* const BookParts::halfDarkTexture = "/common/half_dark";
const char* const BookParts::openSound = "sound/sfx/sfx_book_open";
const char* const BookParts::closeSound = "sound/sfx/sfx_book_close";

bool BookParts::readDocument(const std::string& path, TiXmlDocument& document)
{
    // A null buffer, meaning the file could not be read, stops here before any parsing.
    const std::unique_ptr<char[]> contents = readFileText(path);
    return contents && TiXmlExt::parse(document, contents.get(), TIXML_ENCODING_UTF8);
}

boost::optional<std::pair<int, int>> BookParts::intPair(const TiXmlElement* parent, const char* element,
                                                        const char* first, const char* second)
{
    // A null parent counts as a missing element, so callers can pass a document's root element
    // without checking it.
    const TiXmlElement* child = parent ? parent->FirstChildElement(element) : nullptr;
    if (!child)
        return boost::none;
    try
    {
        // A failed attribute read throws TiXmlExt::Exception, which the catch below turns into
        // none for the whole pair.
        return std::make_pair(TiXmlExt::attribute<int>(child, first), TiXmlExt::attribute<int>(child, second));
    }
    catch (const TiXmlExt::Exception&)
    {
        // An incomplete element is no element: the screen goes on without it.
        return boost::none;
    }
}

boost::optional<std::string> BookParts::text(const TiXmlElement* parent, const char* element, const char* attribute)
{
    const TiXmlElement* child = parent ? parent->FirstChildElement(element) : nullptr;
    const char* value = child ? child->Attribute(attribute) : nullptr;
    if (!value)
        return boost::none;
    return std::string(value);
}

SceneObject2d* BookParts::addPicture(SceneGame& scene, SceneNode& parent, const std::string& texturePath, float x,
                                     float y, float z)
{
    // Without a texture manager, or when it yields no texture, nothing is created and null is
    // returned.
    boost::intrusive_ptr<Texture> texture = textureMan ? textureMan->get(texturePath) : nullptr;
    if (!texture)
        return nullptr;
    // The object is attached to the parent only after its picture and position are set.
    SceneObject2d* picture = SceneObject2d::create(&scene, Name<SceneNode>(""));
    picture->setPicture(createTextureInst(texture));
    picture->setPosition(Math::Vector3(x, y, z));
    parent.addChild(picture);
    return picture;
}

void BookParts::addHalfDark(SceneGame& scene, SceneNode& parent)
{
    if (SceneObject2d* picture = addPicture(scene, parent, halfDarkTexture, 0.0f, 0.0f, 0.0f))
        picture->setSize(1024.0f, 768.0f);
}

void BookParts::setButtonEnabled(MenuGui& controls, const char* name, bool enabled)
{
    Gui::Button* button = controls.find<Gui::Button>(name);
    if (!button)
        return;
    // Disabling always overwrites the state; enabling only touches a button that is disabled, so
    // an already enabled button keeps whatever state it has.
    if (!enabled)
        button->setState(Gui::WidgetState::Disabled);
    else if (button->getState() == Gui::WidgetState::Disabled)
    {
        const Gui::GuiRoot& root = controls.root();
        // A button enabled under the pointer shows as hovered at once, without waiting for the
        // next mouse move.
        const bool underPointer = button->hitTest(root.getLastPointerX(), root.getLastPointerY());
        button->setState(underPointer ? Gui::WidgetState::Hover : Gui::WidgetState::Normal);
    }
}

void BookParts::playSound(Fsm& machine, const char* name)
{
    playSoundFx(machine.effectsSounds, soundFxList(), name);
}

void BookParts::clearDepth()
{
    // Does nothing when no render system exists.
    if (renderSystem)
        renderSystem->clear(2u, 0u, 1.0f);
}

void BookParts::draw(SceneGame& scene)
{
    // A scene without a camera draws nothing.
    if (SceneCamera* camera = scene.getCamera())
        camera->render(1.0f);
}
