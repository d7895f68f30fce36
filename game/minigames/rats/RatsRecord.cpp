/*
 * Reads the rats puzzle's XML configuration into a Minigame record, checking every count, index
 * and endpoint against what the scene has objects for, and saves or restores the play over that
 * configuration. readConfiguration empties the configured values before parsing, so a failed read
 * leaves an empty record with loaded false rather than a mix of old and new values. serialize
 * relies on the configuration already being read, since a mirror's positions are not saved. When
 * loaded progress does not fit, the play is reset from initialStates, which are filled in mirror
 * order while reading.
 */
#include "game/minigames/rats/RatsRecord.h"

#include "engine/core/SerializeArchive.h"
#include "engine/core/SerializeContainers.h"
#include "engine/core/TiXmlExt.h"
#include "game/minigames/MinigameConfig.h"

#include <tinyxml.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace Gamecore
{
namespace Minigames
{
namespace Puzzles
{
namespace Rats
{
const char* const configPath = "/minigames/rats/_config.xml";
const char* const configRoot = "rats_puzzle";

namespace
{
const std::string mirrorPrefix = "mirror_";
const std::string ratPrefix = "rat_";

// The number after a prefix as atoi reads it (leading blanks, a sign, digits up to the first other
// character, 0 for none), clamped into the 32-bit range instead of overflowing.
std::uint32_t numberAfter(const std::string& name, std::size_t prefixLength)
{
    // Base 10, from just after the prefix; the result is clamped into the int range and then cast,
    // so a negative number wraps: "mirror_-1" gives 4294967295, which readEndpoint refuses as
    // beyond any mirror count.
    const long value = std::strtol(name.c_str() + prefixLength, nullptr, 10);
    return static_cast<std::uint32_t>(std::max(std::min(value, static_cast<long>(INT_MAX)), static_cast<long>(INT_MIN)));
}

std::uint32_t readCount(const TiXmlElement* element, std::uint32_t limit)
{
    // A quantity equal to the limit is accepted; only one above it throws, naming the element.
    const std::uint32_t count = TiXmlExt::attribute<unsigned int>(element, "quantity");
    if (count > limit)
        throw MinigameConfig::InvalidValue(element->ValueStr(), "quantity");
    return count;
}

// An endpoint of the configuration; a mirror or rat the configuration does not have is refused.
Endpoint readEndpoint(const TiXmlElement* beam, const char* attribute, std::uint32_t mirrorCount,
                      std::uint32_t ratCount)
{
    const boost::optional<Endpoint> endpoint = parseEndpoint(TiXmlExt::attribute<std::string>(beam, attribute));
    // Only mirrors and rats are range-checked, because parseEndpoint always gives window and wall
    // index 0.
    if (!endpoint || (endpoint->kind == mirrorKind && endpoint->index >= mirrorCount) ||
        (endpoint->kind == ratKind && endpoint->index >= ratCount))
        throw MinigameConfig::InvalidValue(beam->ValueStr(), attribute);
    return *endpoint;
}
}

boost::optional<Endpoint> parseEndpoint(const std::string& name)
{
    // The exact names are tested before the prefixes. A name shorter than a prefix compares
    // unequal, so it falls through to none. "rat_3" and "rat_03" both give rat 3.
    if (name == "window")
        return Endpoint{windowKind, 0};
    if (name == "wall")
        return Endpoint{wallKind, 0};
    if (name.compare(0, mirrorPrefix.size(), mirrorPrefix) == 0)
        return Endpoint{mirrorKind, numberAfter(name, mirrorPrefix.size())};
    if (name.compare(0, ratPrefix.size(), ratPrefix) == 0)
        return Endpoint{ratKind, numberAfter(name, ratPrefix.size())};
    return boost::none;
}

boost::optional<std::size_t> findRoute(const std::vector<Route>& routes, std::uint32_t fromKind,
                                       std::uint32_t fromIndex)
{
    const Endpoint from{fromKind, fromIndex};
    // Linear search where the first match wins, so a later route with the same from endpoint is
    // never chosen.
    for (std::size_t i = 0; i < routes.size(); ++i)
        if (routes[i].from == from)
            return i;
    return boost::none;
}

void Mirror::serialize(SerializeArchive& archive)
{
    // Only the position and direction are saved; the positions themselves come from the
    // configuration, which must be read before loading.
    archive % currentState % turningForward;
}

bool Mirror::turn()
{
    const std::uint32_t count = static_cast<std::uint32_t>(states.size());
    if (count <= 1)
        return false;
    // Covers a direction that points out of range at an end, as can happen after loading: at the
    // last position with turningForward true it flips first and then steps back.
    if ((turningForward && currentState + 1 >= count) || (!turningForward && currentState == 0))
        turningForward = !turningForward;
    currentState = turningForward ? currentState + 1 : currentState - 1;
    // Flipping on arrival at an end means the next click goes inward. With 3 positions from 0: 1,
    // 2 (flip), 1, 0 (flip), 1.
    if (currentState == 0 || currentState == count - 1)
        turningForward = !turningForward;
    return true;
}

Minigame::Minigame() : Minigame(configPath) {}

Minigame::Minigame(const std::string& path)
{
    readConfiguration(path);
}

void Minigame::readConfiguration(const std::string& path)
{
    // All configured values are emptied first, so nothing from an earlier read survives a failed
    // one.
    ratGone.clear();
    beamCount = 0;
    windowBeam = 0;
    windowTarget = boost::none;
    mirrors.clear();
    initialStates.clear();
    ratCount = 0;
    loaded = readMinigameConfig(path, configRoot, [this](const MinigameConfig& config) {
        const TiXmlElement* root = config.root();
        // Rats are read before any beam, because readEndpoint checks rat endpoints against
        // ratCount; ratGone is sized to match.
        ratCount = readCount(TiXmlExt::childElement(root, "rats"), maxRats);
        ratGone.assign(ratCount, false);
        beamCount = readCount(TiXmlExt::childElement(root, "beams"), maxBeams);

        const TiXmlElement* window = TiXmlExt::childElement(root, "window");
        windowBeam = TiXmlExt::attribute<unsigned int>(window, "beam_global_index");
        // With a beams quantity of 0, every window beam index is refused.
        if (windowBeam >= beamCount)
            throw MinigameConfig::InvalidValue("window", "beam_global_index");
        const std::uint32_t target = TiXmlExt::attribute<unsigned int>(window, "target_mirror");
        windowTarget = Endpoint{mirrorKind, target};

        const TiXmlElement* list = TiXmlExt::childElement(root, "mirrors");
        // The target is only checked once the mirror count is known.
        const std::uint32_t mirrorCount = readCount(list, maxMirrors);
        if (target >= mirrorCount)
            throw MinigameConfig::InvalidValue("window", "target_mirror");

        for (const TiXmlElement* element = list->FirstChildElement("mirror"); element;
             element = element->NextSiblingElement("mirror"))
        {
            // Mirrors must be listed with index 0, 1, 2 and so on in that order, and no more than
            // the quantity; a first mirror with index 1 is refused.
            if (mirrors.size() >= mirrorCount ||
                TiXmlExt::attribute<unsigned int>(element, "index") != mirrors.size())
                throw MinigameConfig::InvalidValue("mirror", "index");
            Mirror mirror;
            const std::uint32_t stateCount = TiXmlExt::attribute<unsigned int>(element, "num_states");
            if (stateCount == 0 || stateCount > maxMirrorStates)
                throw MinigameConfig::InvalidValue("mirror", "num_states");
            mirror.currentState = TiXmlExt::attribute<unsigned int>(element, "initial_state");
            if (mirror.currentState >= stateCount)
                throw MinigameConfig::InvalidValue("mirror", "initial_state");
            // A mirror that starts at its last position turns back first.
            mirror.turningForward = !(stateCount > 1 && mirror.currentState == stateCount - 1);
            for (const TiXmlElement* stateElement = element->FirstChildElement("state"); stateElement;
                 stateElement = stateElement->NextSiblingElement("state"))
            {
                if (mirror.states.size() >= stateCount ||
                    TiXmlExt::attribute<unsigned int>(stateElement, "index") != mirror.states.size())
                    throw MinigameConfig::InvalidValue("state", "index");
                MirrorState state;
                for (const TiXmlElement* beam = stateElement->FirstChildElement("beam"); beam;
                     beam = beam->NextSiblingElement("beam"))
                {
                    // The same global beam index may appear in several positions or mirrors; it is
                    // only bounded by beamCount.
                    const std::uint32_t beamIndex = TiXmlExt::attribute<unsigned int>(beam, "global_index");
                    if (beamIndex >= beamCount)
                        throw MinigameConfig::InvalidValue("beam", "global_index");
                    const Endpoint from = readEndpoint(beam, "from", mirrorCount, ratCount);
                    const Endpoint to = readEndpoint(beam, "to", mirrorCount, ratCount);
                    // Pushed together so that routes[i] and beams[i] describe the same beam, which
                    // traceLight relies on.
                    state.beams.push_back(beamIndex);
                    state.routes.push_back(Route{from, to});
                }
                mirror.states.push_back(std::move(state));
            }
            // Too few state elements are refused here; too many were already refused above.
            if (mirror.states.size() != stateCount)
                throw MinigameConfig::InvalidValue("mirror", "num_states");
            // Kept in mirror order beside mirrors, for resetPlay.
            initialStates.push_back(mirror.currentState);
            mirrors.push_back(std::move(mirror));
        }
        // Too few mirror elements are refused here; too many were refused per element above.
        if (mirrors.size() != mirrorCount)
            throw MinigameConfig::InvalidValue("mirrors", "quantity");
    });
}

void Minigame::serialize(SerializeArchive& archive)
{
    // The flags come first in both directions, so they are kept even when the loaded play is
    // reset.
    archive % entered % solved % skipProgress;
    if (!archive.isLoading())
    {
        serializePlainContainer(archive, ratGone);
        for (Mirror& mirror : mirrors)
            archive % mirror;
        return;
    }
    try
    {
        // ratGone is loaded at its saved length, which may differ from ratCount; progressFits
        // checks this.
        serializePlainContainer(archive, ratGone);
        for (Mirror& mirror : mirrors)
            archive % mirror;
    }
    catch (const TiXmlExt::Exception&)
    {
        // A progress saved with fewer mirrors than configured ends inside the record: only its play
        // is lost, not the rest of the saved game.
        resetPlay();
        return;
    }
    // Rejects a rat list of the wrong length and any mirror position beyond its configured
    // positions. Directions are not checked; turn handles one that points out of range.
    if (!progressFits())
        resetPlay();
}

bool Minigame::progressFits() const
{
    if (ratGone.size() != ratCount)
        return false;
    for (const Mirror& mirror : mirrors)
        if (mirror.currentState >= mirror.states.size())
            return false;
    return true;
}

void Minigame::resetPlay()
{
    ratGone.assign(ratCount, false);
    // Both bounds are used; after a complete read the two vectors have the same size.
    for (std::size_t i = 0; i < mirrors.size() && i < initialStates.size(); ++i)
    {
        Mirror& mirror = mirrors[i];
        mirror.currentState = initialStates[i];
        const std::size_t count = mirror.states.size();
        // The same direction rule as when reading the configuration, so a reset mirror turns
        // exactly as a freshly configured one.
        mirror.turningForward = !(count > 1 && mirror.currentState == count - 1);
    }
}

std::uint32_t Minigame::countGone() const
{
    // Counts the true entries, whatever the vector's length.
    return static_cast<std::uint32_t>(std::count(ratGone.begin(), ratGone.end(), true));
}
}
}
}
}
