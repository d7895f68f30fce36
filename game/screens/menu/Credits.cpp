/*
 * Builds the credits scene on entry and scrolls it each frame. It makes two pictures at depths 0
 * and -10, with a text container at -5 between them that holds one text object per line.
 * `layOutLines` reads the configuration and the text once, stacks the lines downwards and records
 * `endY`, the container position at which the text has fully passed the configured end. `onUpdate`
 * moves the container up from `startTop` by speed times elapsed time and posts the return to the
 * main menu once it goes below `endY`. Clicks, keys and the cursor are answered through queued
 * priority handlers tied to the state's liveness.
 */
#include "game/screens/menu/Credits.h"

#include "engine/core/FileRead.h"
#include "engine/core/TiXmlExt.h"
#include "engine/render/Font.h"
#include "engine/render/FontMan.h"
#include "engine/render/MaterialMan.h"
#include "engine/render/MeshComponent.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextureMan.h"
#include "engine/scene/SceneCameraOrtho.h"
#include "engine/scene/SceneGame.h"
#include "engine/scene/SceneObject2d.h"
#include "engine/scene/SceneText.h"
#include "game/fsm/FsmPrioritizedEventHandler.h"
#include "game/screens/menu/CreditsText.h"
#include "game/screens/menu/MainMenu.h"
#include "game/screens/menu/MenuGui.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sc = boost::statechart;

namespace
{
const char* const configPath = "/credits/config.xml";
const char* const textPath = "/credits/credits.txt";
const char* const backTexture = "/credits/back";
const char* const overlayTexture = "/credits/overlay";
const char* const lineMaterial = "/materials/quad_tex";
const float lineWidth = 1024.0f;
const float windowHeight = 768.0f;
const int mouseLeftUp = 1;
const int handlerPriority = 1;

// A missing texture falls back to the manager's default. Without a texture manager the object is
// still created and placed at depth `z`, only without a picture.
SceneObject2d* createPicture(SceneGame& scene, const char* name, const char* texture, float z)
{
    SceneObject2d* object = SceneObject2d::create(&scene, Name<SceneNode>(name));
    scene.getRoot()->addChild(object);
    boost::intrusive_ptr<Texture> picture = textureMan ? textureMan->get(texture) : nullptr;
    if (!picture && textureMan)
        picture = textureMan->getDefaultResource();
    if (picture)
        object->setPicture(createTextureInst(picture));
    object->setPosition(Math::Vector3(0.0f, 0.0f, z));
    return object;
}

// An empty name, a name the manager does not find, or a font file that throws while loading all
// give the default font. The result is null only when there is no font manager.
boost::intrusive_ptr<Font> fontOrDefault(const std::string& name)
{
    if (!fontMan)
        return nullptr;
    try
    {
        if (!name.empty())
            if (boost::intrusive_ptr<Font> font = fontMan->get(name))
                return font;
    }
    catch (const TiXmlExt::Exception&)
    {
        // A ".font" file with a fault is a font the manager cannot load: the default stands in.
    }
    return fontMan->getDefaultResource();
}

// An unreadable or missing file gives an empty text, which splits into no lines, so the credits
// end almost at once.
std::string readText(const char* path)
{
    std::size_t length = 0;
    const std::unique_ptr<char[]> data = readFileData(path, length);
    return data ? std::string(data.get(), length) : std::string();
}
}

FsmStates::Credits::Credits(my_context context) : my_base(context), screen(outermost_context())
{
    Fsm& machine = outermost_context();
    scene.reset(new SceneGame(*machine.window, "scene_credits", true));
    scrollTime = 0.0;
    createPicture(*scene, "credits_back", backTexture, 0.0f);
    textContainer = SceneObject2d::create(scene.get(), Name<SceneNode>("text_container"));
    scene->getRoot()->addChild(textContainer);
    textContainer->setPosition(Math::Vector3(0.0f, 0.0f, -5.0f));
    createPicture(*scene, "credits_overlay", overlayTexture, -10.0f);
    layOutLines();
}

void FsmStates::Credits::layOutLines()
{
    const CreditsConfig config = CreditsConfig::read(configPath);
    startTop = config.startTop;
    scrollSpeed = config.pixelsPerSecond;
    boost::intrusive_ptr<Font> fonts[3];
    // The index is the line kind (general, section, heading), the same order as the styles in the
    // configuration.
    for (int kind = 0; kind < 3; ++kind)
        fonts[kind] = fontOrDefault(config.styles[kind].font);
    Material* material = nullptr;
    if (materialMan)
    {
        boost::intrusive_ptr<Material> found = materialMan->get(lineMaterial);
        // A missing material gives the manager's default. Without a material manager the lines get
        // none.
        material = found ? found.get() : materialMan->getDefaultResource().get();
    }

    float y = 0.0f;
    for (const CreditsLine& line : splitCreditsLines(readText(textPath)))
    {
        Font* font = fonts[line.kind].get();
        SceneText* text = SceneText::create(scene.get(), Name<SceneNode>(""));
        textContainer->addChild(text);
        text->setMaterial(material);
        text->setFont(font);
        text->setWidth(lineWidth);
        text->setAlignment(1, 0);
        text->setTextAndColor(line.text, config.styles[line.kind].colour);
        // Only while y is still 0, normally on the first line, the top is set to the font's ascent
        // rounded to a whole pixel: an ascent of 18.4 gives y = 18.
        if (y == 0.0f && font)
            y = std::floor(font->getAscent() + 0.5f);
        text->setPosition(Math::Vector3(0.0f, y, -1.0f));
        const float lineHeight = font ? font->getLineHeight() : 0.0f;
        // A line advances y by the larger of its measured height and its font's line height,
        // rounded. An empty line of height 0 with a 24-pixel font still moves y by 24.
        y = std::floor(y + std::max(text->getHeight(), lineHeight) + 0.5f);
        lines.push_back(text);
    }
    // `y` is now the text's total height. With `endBottom` 0 and a text 2000 pixels tall, `endY`
    // is -2000, and the credits finish once the container rises above that.
    endY = static_cast<int>(static_cast<float>(config.endBottom) - y);
}

FsmStates::Credits::~Credits() = default;

sc::result FsmStates::Credits::react(const FsmEvents::RenderGame&)
{
    renderSystem->clear(2u, 0u, 1.0f);
    scene->getOrthoCamera()->render(1.0f);
    return forward_event();
}

sc::result FsmStates::Credits::react(const FsmEvents::Update& event)
{
    // Scrolls once per frame number, so a second Update carrying the same frame does not advance
    // the time twice.
    if (!lastFrame || *lastFrame != event.frameNumber)
    {
        lastFrame = event.frameNumber;
        onUpdate(event.seconds);
    }
    return forward_event();
}

void FsmStates::Credits::onUpdate(double seconds)
{
    scene->update(seconds);
    scrollTime += seconds;
    // A speed far beyond the screen (a data error) carries the text past its end at once, never past
    // what an int holds.
    const double exact = startTop - scrollTime * scrollSpeed;
    const double lowest = std::numeric_limits<int>::min();
    const double highest = std::numeric_limits<int>::max();
    const int position = static_cast<int>(std::max(lowest, std::min(highest, exact)));
    textContainer->setPosition(Math::Vector3(0.0f, static_cast<float>(position), 0.0f));
    if (position < endY)
        outermost_context().postEvent(EventGotoMainMenu());
    // Only the lines inside the window cost drawing.
    for (SceneText* line : lines)
    {
        const float top = static_cast<float>(position) + line->getPosition().y;
        // A line is drawn when any part of it overlaps rows 0 to 768. A line with top 760 and
        // height 20 shows; one with top -20 and height 20 does not.
        line->getMeshComponent()->setVisible(top < windowHeight && top + line->getHeight() > 0.0f);
    }
}

sc::result FsmStates::Credits::react(const FsmEvents::MouseEvent& event)
{
    // Every mouse event is taken by the handler, but only the `mouseLeftUp` type leaves. Other
    // buttons and moves are swallowed without effect.
    const bool ends = event.type == mouseLeftUp;
    Fsm& machine = outermost_context();
    // The handler is stored with the machine and runs after this reaction. Because of that it
    // captures `ends` by value and is bound to `liveness`, not to the event.
    machine.addPrioritizedHandler(makePrioritizedHandler(handlerPriority, liveness, [&machine, ends] {
        if (ends)
            machine.postDeferredEvent(EventGotoMainMenu());
        return true;
    }));
    return forward_event();
}

sc::result FsmStates::Credits::react(const FsmEvents::KeyboardEvent&)
{
    Fsm& machine = outermost_context();
    // Any keyboard event type leaves the credits, so both presses and releases do.
    machine.addPrioritizedHandler(makePrioritizedHandler(handlerPriority, liveness, [&machine] {
        machine.postDeferredEvent(EventGotoMainMenu());
        return true;
    }));
    return forward_event();
}

sc::result FsmStates::Credits::react(const FsmEvents::SetCursor&)
{
    outermost_context().addPrioritizedHandler(makePrioritizedHandler(handlerPriority, liveness, [] {
        requestIdleCursor();
        return true;
    }));
    return forward_event();
}

sc::result FsmStates::Credits::react(const EventGotoMainMenu&)
{
    return transit<MainMenu>();
}
