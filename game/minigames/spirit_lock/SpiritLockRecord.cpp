/*
 * Reads the spirit lock's configuration into the record and saves or restores its progress.
 * readConfiguration empties the pieces and the sequence, then fills them inside the callback
 * handed to readMinigameConfig, throwing MinigameConfig::InvalidValue on any rule broken; the
 * call's result goes to `loaded`. serialize writes the flags in a fixed order and, on loading,
 * fits the placed flags to the configured pieces, so the index findPiece returns also names that
 * piece's placed flag.
 */
#include "game/minigames/spirit_lock/SpiritLockRecord.h"

#include "engine/core/PathUtil.h"
#include "engine/core/SerializeArchive.h"
#include "engine/core/SerializeContainers.h"
#include "engine/core/TiXmlExt.h"
#include "game/minigames/MinigameConfig.h"
#include "platform/math/DegreesToRadians.h"

#include <tinyxml.h>

#include <algorithm>

namespace Gamecore
{
namespace Minigames
{
namespace Puzzles
{
namespace SpiritLock
{
const char* const configPath = "/minigames/spirit_lock/_config.xml";
const char* const configRoot = "spirit_lock";

namespace
{
// The configuration gives angles and velocities in degrees while the record keeps radians, so 90
// is stored as about 1.5708.
float degreesOf(const TiXmlElement* element, const char* attribute)
{
    return Math::degreesToRadians(TiXmlExt::attribute<float>(element, attribute));
}
}

Minigame::Minigame()
{
    readConfiguration();
}

void Minigame::readConfiguration()
{
    // Emptied first, so a second read replaces the lists rather than appending to them.
    pieces.clear();
    sequence.clear();
    loaded = readMinigameConfig(configPath, configRoot, [this](const MinigameConfig& config) {
        const TiXmlElement* root = config.root();
        for (const TiXmlElement* child = TiXmlExt::childElement(root, "pieces")->FirstChildElement(); child;
             child = child->NextSiblingElement())
        {
            // A piece beyond maxPieces is refused before it is added, since the scene names no
            // slot for it.
            if (pieces.size() >= maxPieces)
                throw MinigameConfig::InvalidValue("pieces", "");
            pieces.push_back(Name<InventoryObject>(child->Value()).withInstance(-1));
        }
        if (pieces.empty())
            throw MinigameConfig::InvalidValue("pieces", "");
        // Flags already present keep their values, new ones start false, and a shorter list cuts
        // off the rest.
        piecePlaced.resize(pieces.size(), false);

        const TiXmlElement* turn = TiXmlExt::childElement(root, "turn_lock");
        turnVelocity = degreesOf(TiXmlExt::childElement(turn, "velocity"), "degrees_per_second");
        // Written as a negated test, so a NaN, which fails every comparison, is refused just like
        // 0 or a negative value.
        if (!(turnVelocity > 0.0f))
            throw MinigameConfig::InvalidValue("velocity", "degrees_per_second");
        swingBackVelocity = degreesOf(TiXmlExt::childElement(turn, "swing_back_velocity"), "degrees_per_second");
        if (!(swingBackVelocity > 0.0f))
            throw MinigameConfig::InvalidValue("swing_back_velocity", "degrees_per_second");

        const TiXmlElement* radius = TiXmlExt::childElement(turn, "limit_radius_vector");
        minRadiusRatio = TiXmlExt::attribute<float>(radius, "min_ratio");
        maxRadiusRatio = TiXmlExt::attribute<float>(radius, "max_ratio");
        // For example, min 0.3 and max 0.9 pass, while min 0.9 and max 0.9 are refused, as is any
        // NaN.
        if (!(minRadiusRatio >= 0.0f && minRadiusRatio < 1.0f && minRadiusRatio < maxRadiusRatio))
            throw MinigameConfig::InvalidValue("limit_radius_vector", "max_ratio");

        const TiXmlElement* difference = TiXmlExt::childElement(turn, "limit_angle_difference");
        minAngleDifference = degreesOf(difference, "min_degrees");
        maxAngleDifference = degreesOf(difference, "max_degrees");
        if (!(minAngleDifference >= 0.0f && minAngleDifference < maxAngleDifference))
            throw MinigameConfig::InvalidValue("limit_angle_difference", "max_degrees");

        // Only `key` children are read, in document order, and that order is the order in which
        // the lock must reach the angles.
        for (const TiXmlElement* key = TiXmlExt::childElement(turn, "sequence")->FirstChildElement("key"); key;
             key = TiXmlExt::nextSiblingElement(key))
        {
            Step step;
            step.angle = degreesOf(key, "angle_degrees");
            // The sound is named relative to the configuration file's own path.
            step.sound = resolveRelativePath(config.path(), TiXmlExt::attribute<std::string>(key, "sound"));
            sequence.push_back(step);
        }
        if (sequence.empty())
            throw MinigameConfig::InvalidValue("sequence", "");
    });
}

void Minigame::serialize(SerializeArchive& archive)
{
    // Loading reads the fields in the same order they are written, so this order is part of the
    // saved form.
    archive % entered % solved % skipProgress;
    serializePlainContainer(archive, piecePlaced);
    // A save made with another number of pieces: the pieces it placed stay placed, since they have left
    // the inventory.
    if (archive.isLoading())
        piecePlaced.resize(pieces.size(), false);
}

boost::optional<std::uint32_t> Minigame::findPiece(const Name<InventoryObject>& object) const
{
    // A linear search, so with duplicate names the lower index wins.
    for (std::size_t i = 0; i < pieces.size(); ++i)
        if (pieces[i].matches(object))
            return static_cast<std::uint32_t>(i);
    return boost::none;
}

std::uint32_t Minigame::countPlacedPieces() const
{
    return static_cast<std::uint32_t>(std::count(piecePlaced.begin(), piecePlaced.end(), true));
}
}
}
}
}
