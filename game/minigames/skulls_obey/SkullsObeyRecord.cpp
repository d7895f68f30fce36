/*
 * Reads the skulls-obey configuration into the Minigame record and checks it: the per-skull sounds
 * and angles in index order, the sequence of skull indices, the wheel speed and the phrase and lid
 * timings. The constructor loads at once. load empties the three lists and fills them inside the
 * callback given to readMinigameConfig, and an InvalidValue thrown there ends the read. Sequence
 * items pass through splitAtCommas, then sequenceItemValue. serialize clamps the saved current
 * skull against the skulls just loaded, and matchesSequenceFrom compares entered skulls with the
 * start of the sequence.
 */
#include "game/minigames/skulls_obey/SkullsObeyRecord.h"

#include "engine/core/PathUtil.h"
#include "engine/core/SerializeArchive.h"
#include "engine/core/TiXmlExt.h"
#include "game/minigames/MinigameConfig.h"

#include <tinyxml.h>

#include <cctype>
#include <climits>
#include <cmath>

namespace Gamecore
{
namespace Minigames
{
namespace Puzzles
{
namespace SkullsObey
{
const char* const configPath = "/minigames/skulls_obey/_config.xml";
const char* const configRoot = "skulls_obey";

namespace
{
// Degrees times this give radians: an angle of 90 in the configuration becomes about 1.5708.
const double radiansPerDegree = 0.017453292519943295;

// The items of the text between its commas, the empty ones dropped.
std::vector<std::string> splitAtCommas(const std::string& text)
{
    std::vector<std::string> items;
    std::string item;
    for (char c : text)
    {
        if (c != ',')
        {
            item += c;
            continue;
        }
        // A leading comma or two commas in a row give an empty item, which is dropped: "1,,2,"
        // yields "1" and "2". Spaces are kept, so " 3" reaches sequenceItemValue whole.
        if (!item.empty())
            items.push_back(item);
        item.clear();
    }
    // The last item has no comma after it and is pushed here.
    if (!item.empty())
        items.push_back(item);
    return items;
}
}

int sequenceItemValue(const std::string& item)
{
    std::size_t i = 0;
    while (i < item.size() && std::isspace(static_cast<unsigned char>(item[i])))
        ++i;
    bool negative = false;
    // Only one sign is read: in "--3" the second '-' is not a digit, so the loop reads nothing and
    // the result is 0.
    if (i < item.size() && (item[i] == '+' || item[i] == '-'))
        negative = item[i++] == '-';
    long long value = 0;
    for (; i < item.size() && std::isdigit(static_cast<unsigned char>(item[i])); ++i)
    {
        value = value * 10 + (item[i] - '0');
        // The clamp at one past INT_MAX keeps the long long from overflowing on long digit runs,
        // and lets "-2147483648" and any larger negative come back as INT_MIN below.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        return value > INT_MAX ? INT_MIN : -static_cast<int>(value);
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

Minigame::Minigame()
{
    load();
}

void Minigame::load()
{
    // These are emptied first because the callback appends. Without this, a second load would find
    // skullSounds non-empty, so the first skull's index 0 would fail the order check.
    skullSounds.clear();
    skullAngles.clear();
    sequence.clear();
    loaded = readMinigameConfig(configPath, configRoot, [this](const MinigameConfig& config) {
        const TiXmlElement* root = config.root();
        const TiXmlElement* skulls = TiXmlExt::childElement(root, "skulls");
        // quantity is a cross-check: the skull elements are counted on their own and must come to
        // this number.
        const unsigned quantity = TiXmlExt::attribute<unsigned int>(skulls, "quantity");
        if (quantity == 0)
            throw MinigameConfig::InvalidValue("skulls", "quantity");
        for (const TiXmlElement* skull = skulls->FirstChildElement("skull"); skull;
             skull = skull->NextSiblingElement("skull"))
        {
            // Skulls must be listed as index 0, 1, 2 and so on. The expected index is the count
            // read so far, so a first skull listed as 1 fails.
            if (TiXmlExt::attribute<unsigned int>(skull, "index") != skullSounds.size())
                throw MinigameConfig::InvalidValue("skull", "index");
            // The wheel has no more skull objects than this.
            if (skullSounds.size() >= maxSkulls)
                throw MinigameConfig::InvalidValue("skull", "index");
            skullSounds.push_back(resolveRelativePath(config.path(), TiXmlExt::attribute<std::string>(skull, "sound")));
            skullAngles.push_back(TiXmlExt::attribute<double>(skull, "angle") * radiansPerDegree);
        }
        if (skullSounds.size() != quantity)
            throw MinigameConfig::InvalidValue("skulls", "quantity");

        // An empty sequence element gives null text, which is read as an empty string and then
        // fails the two-item minimum.
        const char* text = TiXmlExt::childElement(root, "sequence")->GetText();
        for (const std::string& item : splitAtCommas(text ? text : ""))
        {
            const int index = sequenceItemValue(item);
            // A negative index, or one at or past the skull count, fails: with 4 skulls, the item
            // "4" is rejected.
            if (index < 0 || static_cast<unsigned>(index) >= skullSounds.size())
                throw MinigameConfig::InvalidValue("sequence", "");
            sequence.push_back(static_cast<unsigned>(index));
        }
        if (sequence.size() < 2)
            throw MinigameConfig::InvalidValue("sequence", "");

        const double degrees =
            TiXmlExt::attribute<double>(TiXmlExt::childElement(root, "wheel_rotation_speed"), "deg_per_sec");
        // A wheel that does not turn forward would never reach a skull in one of its directions.
        if (!std::isfinite(degrees) || degrees <= 0.0)
            throw MinigameConfig::InvalidValue("wheel_rotation_speed", "deg_per_sec");
        wheelSpeed = degrees * radiansPerDegree;
        // Milliseconds become seconds: fade_in_time_ms 500 gives 0.5.
        lidFadeTime =
            TiXmlExt::attribute<unsigned int>(TiXmlExt::childElement(root, "wheel_open"), "fade_in_time_ms") * 0.001;
        const TiXmlElement* phrase = TiXmlExt::childElement(root, "correct_phrase");
        phraseDelayBefore = TiXmlExt::attribute<unsigned int>(phrase, "delay_before_ms") * 0.001;
        phraseDelayAfterStart = TiXmlExt::attribute<unsigned int>(phrase, "delay_after_start_ms") * 0.001;
    });
}

void Minigame::serialize(SerializeArchive& archive)
{
    // The order of the fields is the save format, so loading and saving both go through this one
    // list.
    archive % entered % solved % skipProgress % opened % currentSkull;
    // Saved with another configuration: the wheel goes back to its first skull.
    if (archive.isLoading() && currentSkull >= skullSounds.size())
        currentSkull = 0;
}

bool Minigame::matchesSequenceFrom(std::size_t start, const std::vector<unsigned>& entered) const
{
    // A start past the end has nothing to compare and fails. A start equal to the size leaves no
    // entries and passes.
    if (start > entered.size())
        return false;
    const std::size_t left = entered.size() - start;
    // Example: with sequence {2,0,3}, entered {1,2,0} and start 1, two entries are left, 2 and 0,
    // and both match, giving true. Four entries left would fail here.
    if (left > sequence.size())
        return false;
    for (std::size_t k = 0; k < left; ++k)
        if (entered[start + k] != sequence[k])
            return false;
    return true;
}
}
}
}
}
