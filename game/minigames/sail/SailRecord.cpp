/*
 * Keeps the sail's saved state and the rules over it: it reads the configuration into the pieces,
 * the map from inventory objects to the pieces they become, and the placement threshold; it
 * decides when a piece counts as in place; it places pieces when an inventory object is applied;
 * and it writes and reads the record. The constructor and the reload notice both run loadConfig,
 * which empties the lists first. Serialize accepts a loaded record only when its piece count
 * matches the configured one. Depths start from file order and are lowered when pieces are placed,
 * so the smallest depth is the nearest.
 */
#include "game/minigames/sail/SailRecord.h"

#include "engine/core/SerializeArchive.h"
#include "engine/core/StringBase.h"
#include "engine/core/TiXmlExt.h"
#include "game/fsm/Fsm.h"
#include "game/fsm/FsmEvents.h"
#include "game/minigames/MinigameConfig.h"
#include "game/minigames/sail/DotOfDifferences2d.h"
#include "platform/Random.h"

#include <tinyxml.h>

#include <cmath>

namespace Gamecore
{
namespace Minigames
{
namespace Puzzles
{
namespace Sail
{
const char* const configPath = "/minigames/sail/config.xml";
const char* const configRoot = "sail";
const char* const readyToSewHint = "puzzles/sail/hints/ready_to_sew";
const char* const correctPlaceHint = "puzzles/sail/hints/correct_place";

namespace
{
// The non-empty texts between the separators, untrimmed.
std::vector<std::string> splitNames(const std::string& text)
{
    std::vector<std::string> names;
    std::string::size_type start = 0;
    // Goes from separator to separator, so the text after the last ';' is read too. For "a;" the
    // first pass takes "a". The second starts at 2, which equals the size, finds no separator and
    // takes nothing, and start moves past the end.
    while (start <= text.size())
    {
        std::string::size_type end = text.find(';', start);
        if (end == std::string::npos)
            end = text.size();
        // An empty text between two separators, as in "a;;b", has end equal to start and is
        // skipped.
        if (end > start)
            names.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return names;
}
}

void IngameObject::serialize(SerializeArchive& archive)
{
    // The turn count goes through an unsigned int for the archive and back. Serialize on the
    // record rejects values above 3 after loading.
    unsigned int turns = orientation;
    archive % name % finalX % finalY % x % y % turns % placed % depth;
    orientation = turns;
}

Minigame::Minigame()
{
    loadConfig();
}

void Minigame::loadConfig()
{
    // A second read starts over: appending would double every piece and inventory object.
    pieces.clear();
    transformations.clear();
    inventoryObjects.clear();
    // The reader hands the parsed file to the lambda, and its result is what loaded holds.
    loaded = readMinigameConfig(configPath, configRoot, [this](const MinigameConfig& config) {
        const TiXmlElement* root = config.root();
        threshold = TiXmlExt::attribute<float>(TiXmlExt::childElement(root, "final_position_threshold"), "value");

        const TiXmlElement* objects = TiXmlExt::childElement(root, "inventory_objects");
        for (const TiXmlElement* element = objects->FirstChildElement(); element;
             element = element->NextSiblingElement())
        {
            // The element's tag names the inventory object. With instance -1 it is the key that
            // findConfigured returns and that transformations is looked up by.
            const ObjectName key = ObjectName(element->ValueStr()).withInstance(-1);
            const std::vector<std::string> names =
                splitNames(TiXmlExt::attribute<std::string>(element, "transforms_into_ingame"));
            // A tag that appears twice has its names appended under the one key, while
            // inventoryObjects lists it twice.
            std::vector<std::string>& list = transformations[key];
            list.insert(list.end(), names.begin(), names.end());
            inventoryObjects.push_back(key);
        }

        const TiXmlElement* ingame = TiXmlExt::childElement(root, "ingame_objects");
        for (const TiXmlElement* element = ingame->FirstChildElement(); element;
             element = element->NextSiblingElement())
        {
            const TiXmlElement* position = TiXmlExt::childElement(element, "final_position");
            IngameObject piece;
            piece.name = element->ValueStr();
            piece.finalX = TiXmlExt::attribute<float>(position, "x");
            piece.finalY = TiXmlExt::attribute<float>(position, "y");
            // Each piece starts 0 to 3 quarter turns away from upright. Because loadConfig
            // rebuilds the pieces, a reload also resets every piece's position, turn and
            // placement.
            piece.orientation = static_cast<std::uint32_t>(static_cast<unsigned int>(Random::rand()) % 4u);
            // Piece k starts at depth k × -0.01: the first at 0, the third at -0.02, so later
            // pieces stack nearer the viewer.
            piece.depth = static_cast<float>(pieces.size()) * depthStep;
            pieces.push_back(piece);
        }
    });
}

void Minigame::reloadFile(const std::string&)
{
    loadConfig();
}

bool Minigame::isAtFinalPosition(std::size_t i) const
{
    const IngameObject& piece = pieces[i];
    // An unplaced piece or a turned piece fails whatever its position.
    if (!piece.placed || piece.orientation != 0)
        return false;
    const Math::Vector2 at(piece.x, piece.y);
    const Math::Vector2 target(piece.finalX, piece.finalY);
    const float distance = std::sqrt(dotOfDifferences2d(at, target, at, target));
    // The square root is compared with threshold, and a piece exactly at the threshold still
    // passes.
    return distance <= threshold;
}

void Minigame::snapToFinalPositions()
{
    // Only pieces that already pass are moved, and they still pass afterwards.
    for (std::size_t i = 0; i < pieces.size(); ++i)
        if (isAtFinalPosition(i))
        {
            pieces[i].x = pieces[i].finalX;
            pieces[i].y = pieces[i].finalY;
        }
}

bool Minigame::checkReadyToSew()
{
    for (std::size_t i = 0; i < pieces.size(); ++i)
        if (!isAtFinalPosition(i))
            return false;
    // Shown once per game. The flag is saved, so a reloaded game does not repeat the message.
    // Without a machine the flag is still set, so the message is never posted later.
    if (!readyToSewShown && fsm)
        fsm->postDeferredEvent(FsmEvents::ShowTextMessage(
            stringBase ? stringBase->get(Name<StringBase>(readyToSewHint)) : std::string()));
    readyToSewShown = true;
    return true;
}

const Minigame::ObjectName* Minigame::findConfigured(const ObjectName& object) const
{
    // File order decides: the first configured object that matches is returned.
    for (const ObjectName& configured : inventoryObjects)
        if (configured.matches(object))
            return &configured;
    return nullptr;
}

bool Minigame::applyInventoryObject(const ObjectName& object, float x, float y)
{
    const ObjectName* configured = findConfigured(object);
    if (!configured)
        return false;
    const auto found = transformations.find(*configured);
    if (found == transformations.end())
        return false;
    // With 5 pieces each named piece drops by 0.5, more than the whole spread of file-order depths
    // (0 to -0.04), so it lands in front. A name listed twice is lowered twice.
    const float lift = static_cast<float>(pieces.size()) * liftStep;
    for (const std::string& name : found->second)
        for (IngameObject& piece : pieces)
            if (piece.name == name)
            {
                piece.placed = true;
                piece.x = x;
                piece.y = y;
                // A piece that was already placed is moved to the new point as well.
                piece.depth = piece.depth - lift;
            }
    return true;
}

void Minigame::serialize(SerializeArchive& archive)
{
    unsigned int count = static_cast<unsigned int>(pieces.size());
    // The count is written so that a load can compare it with the configured pieces before reading
    // any piece.
    archive % readyToSewShown % entered % solved % skipProgress % count;
    if (!archive.isLoading())
    {
        for (IngameObject& piece : pieces)
            archive % piece;
        return;
    }
    // A record of another configuration is left unread; the record's own element ends it.
    if (count != pieces.size())
        return;
    // The pieces are read into a copy, so a rejected record leaves the current pieces untouched.
    std::vector<IngameObject> read(pieces.size());
    for (IngameObject& piece : read)
        archive % piece;
    for (const IngameObject& piece : read)
        if (piece.orientation > 3)
            return;
    pieces = read;
}
}
}
}
}
