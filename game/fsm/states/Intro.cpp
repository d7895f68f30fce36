/*
 * Plays the start-up splashes listed in /splashes.xml, then hands over to the profile check. The
 * list is read once on entry into a queue. Each update advances only the front splash and drops it
 * when its update returns true; render draws only that splash. Clicks and the space, enter and
 * escape keys drop the front splash when it is skippable. Once the queue is empty, the next update
 * transits to ProfileChecker.
 */
#include "game/fsm/states/Intro.h"

#include "engine/core/FileRead.h"
#include "engine/core/PathUtil.h"
#include "engine/core/TiXmlExt.h"
#include "engine/render/TextureMan.h"
#include "game/fsm/states/ProfileChecker.h"
#include "game/screens/SplashFenwo.h"
#include "game/screens/SplashStatic.h"

#include <tinyxml.h>

#include <cstdio>

namespace sc = boost::statechart;

namespace
{
// Read for the list, and also the base against which each splash's src is resolved.
const char* const splashesPath = "/splashes.xml";

// Virtual-key codes that skip a splash when released.
const int keySpace = 32;
const int keyEnter = 13;
const int keyEscape = 27;

// A colour written as hexadecimal ARGB, read as the C format "%X" reads it.
std::uint32_t hexColourAttribute(const TiXmlElement* element, const char* name)
{
    const std::string text = TiXmlExt::attribute<std::string>(element, name);
    unsigned int value = 0;
    // Example: "FF000000" gives 0xFF000000. Text with no hexadecimal digit throws, and
    // readSplashes catches that to end the list.
    if (std::sscanf(text.c_str(), "%X", &value) != 1)
        throw TiXmlExt::ConversionException(element->ValueStr(), name, text);
    return value;
}

boost::intrusive_ptr<Texture> splashPicture(const std::string& name)
{
    // No texture manager gives a null picture; a name the manager cannot find gives its default
    // resource.
    if (!textureMan)
        return nullptr;
    if (boost::intrusive_ptr<Texture> texture = textureMan->get(name))
        return texture;
    return textureMan->getDefaultResource();
}
}

FsmStates::Intro::Intro(my_context context) : my_base(context)
{
    readSplashes();
}

FsmStates::Intro::~Intro() = default;

void FsmStates::Intro::readSplashes()
{
    // A missing or unparsable file, or one without a splashes root, leaves the queue empty, so the
    // first update goes straight to the profile check.
    const std::unique_ptr<char[]> text = readFileText(splashesPath);
    if (!text)
        return;
    TiXmlDocument document;
    if (!TiXmlExt::parse(document, text.get(), TIXML_ENCODING_UTF8))
        return;
    const TiXmlElement* root = document.FirstChildElement("splashes");
    if (!root)
        return;
    Fsm& machine = outermost_context();
    try
    {
        for (const TiXmlElement* element = root->FirstChildElement(); element; element = element->NextSiblingElement())
        {
            // Elements other than splash and fenwologo are skipped; a fenwologo entry needs no
            // attributes and is always skippable.
            if (element->ValueStr() == "splash")
            {
                // All five attributes are read before the entry is built, so an entry whose
                // attribute fails conversion is not added.
                const std::string src = TiXmlExt::attribute<std::string>(element, "src");
                const std::uint32_t backColor = hexColourAttribute(element, "back_color");
                const double fadeTime = TiXmlExt::attribute<double>(element, "fade_time");
                const double length = TiXmlExt::attribute<double>(element, "length");
                const bool skippable = TiXmlExt::attribute<bool>(element, "skippable");
                splashes.push_back(Entry{std::unique_ptr<Splash>(new SplashStatic(*machine.window, backColor,
                                             splashPicture(resolveRelativePath(splashesPath, src)), fadeTime, length)),
                    skippable});
            }
            else if (element->ValueStr() == "fenwologo")
                splashes.push_back(
                    Entry{std::unique_ptr<Splash>(new SplashFenwo(*machine.window, machine.effectsSounds)), true});
        }
    }
    catch (const TiXmlExt::Exception&)
    {
        // A data error (a missing or unconvertible attribute) ends the list; the splashes before it stay.
    }
}

sc::result FsmStates::Intro::react(const FsmEvents::RenderGame&)
{
    // Only the front splash is drawn; an empty queue draws nothing.
    if (!splashes.empty())
        splashes.front().splash->render();
    return forward_event();
}

sc::result FsmStates::Intro::react(const FsmEvents::Update& event)
{
    if (lastFrame && *lastFrame == event.frameNumber)
        return forward_event();
    // A repeated update of the same frame only forwards.
    lastFrame = event.frameNumber;
    // The last splash is dropped by one update, and the transit comes on the next frame's update.
    if (splashes.empty())
        return transit<ProfileChecker>();
    // The splash after it starts updating only on the following frame.
    if (splashes.front().splash->update(event.seconds))
        splashes.pop_front();
    return forward_event();
}

sc::result FsmStates::Intro::react(const FsmEvents::MouseEvent& event)
{
    // Only mouse event type 1 skips; the event is forwarded either way, as are the keyboard events
    // below.
    if (event.type == 1)
        skip();
    return forward_event();
}

sc::result FsmStates::Intro::react(const FsmEvents::KeyboardEvent& event)
{
    if (event.type == 1 && (event.key == keySpace || event.key == keyEnter || event.key == keyEscape))
        skip();
    return forward_event();
}

void FsmStates::Intro::skip()
{
    // A splash that is not skippable stays, and an empty queue is left alone.
    if (!splashes.empty() && splashes.front().skippable)
        splashes.pop_front();
}
