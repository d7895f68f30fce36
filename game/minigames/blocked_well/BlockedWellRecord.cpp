/*
 * Holds the blocked well's configuration and its saved progress. loadConfig reads an XML file
 * through readMinigameConfig: the alphabet, the upper-cased names, their plaque positions, the
 * plaque width, the colours, the font and four fade times. Any missing, empty, duplicate or
 * non-positive value raises MinigameConfig::InvalidValue. Lookups upper-case the word and search
 * the names, then check the known flags and the spelled list. serialize saves the flags and lists,
 * and on load it throws away lists that no longer fit the configured names.
 */
#include "game/minigames/blocked_well/BlockedWellRecord.h"

#include "engine/core/PathUtil.h"
#include "engine/core/SerializeArchive.h"
#include "engine/core/SerializeContainers.h"
#include "engine/core/TiXmlExt.h"
#include "game/minigames/MinigameConfig.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdio>

namespace Gamecore
{
namespace Minigames
{
namespace Puzzles
{
namespace BlockedWell
{
const char* const configPath = "/minigames/blocked_well/_config.xml";
const char* const configRoot = "blocked_well";

namespace
{
// Byte-wise, only a to z change, whatever the locale.
std::string upperCase(std::string text)
{
    // For example, "ab-c" becomes "AB-C"; bytes outside a to z, including those of multi-byte
    // characters, stay as they are.
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

std::string elementText(const TiXmlElement* element)
{
    // The element itself must exist; an element without text yields an empty string.
    const char* text = element->GetText();
    return text ? text : "";
}

// Hex digits as "%X" reads them; a text without any leaves white.
std::uint32_t readColour(const std::string& text)
{
    // "%X" skips leading blanks and stops at the first non-hex character, so "80FFx" gives 0x80FF.
    unsigned int value = 0;
    if (std::sscanf(text.c_str(), "%X", &value) == 1)
        return value;
    return 0xFFFFFFFFu;
}

double positiveTime(const TiXmlElement* element, const char* attribute)
{
    const double seconds = TiXmlExt::attribute<double>(element, attribute);
    // The negated test also rejects NaN, so zero, a negative value or NaN all throw.
    if (!(seconds > 0.0))
        throw MinigameConfig::InvalidValue("fade_times", attribute);
    return seconds;
}
}

Minigame::Minigame()
{
    loadConfig();
}

void Minigame::loadConfig()
{
    // Both lists are cleared first, so a reload does not append to the names and positions of an
    // earlier read.
    loaded = readMinigameConfig(configPath, configRoot, [this](const MinigameConfig& config) {
        names.clear();
        namePositions.clear();
        const TiXmlElement* root = config.root();
        alphabet = elementText(TiXmlExt::childElement(root, "alphabet"));
        if (alphabet.empty())
            throw MinigameConfig::InvalidValue("alphabet", "");
        alphabet = upperCase(alphabet);

        const TiXmlElement* list = TiXmlExt::childElement(root, "names");
        font = resolveRelativePath(config.path(), TiXmlExt::attribute<std::string>(list, "font"));
        colour = readColour(TiXmlExt::attribute<std::string>(list, "color"));
        correctColour = readColour(TiXmlExt::attribute<std::string>(list, "color_correct"));
        for (const TiXmlElement* element = list->FirstChildElement("name"); element;
             element = element->NextSiblingElement("name"))
        {
            const std::string name = upperCase(elementText(element));
            // Duplicates are compared after upper-casing, so "Ann" and "ANN" count as the same
            // name and throw.
            if (name.empty() || std::find(names.begin(), names.end(), name) != names.end())
                throw MinigameConfig::InvalidValue("name", "");
            // The scene has no plaque for more.
            if (names.size() >= maxNames)
                throw MinigameConfig::InvalidValue("names", "");
            names.push_back(name);
        }
        if (names.empty())
            throw MinigameConfig::InvalidValue("names", "");
        // Resizing keeps existing flags and adds false ones; a reload with fewer names drops the
        // flags past the new count.
        known.resize(names.size(), false);

        const TiXmlElement* positions = TiXmlExt::childElement(root, "name_positions");
        for (const TiXmlElement* element = positions->FirstChildElement("position"); element;
             element = element->NextSiblingElement("position"))
            namePositions.push_back(Math::Vector3(TiXmlExt::attribute<float>(element, "x"),
                                                  TiXmlExt::attribute<float>(element, "y"),
                                                  TiXmlExt::attribute<float>(element, "z")));
        // Every name needs exactly one position, because position i holds the i-th spelled name.
        if (namePositions.size() != names.size())
            throw MinigameConfig::InvalidValue("name_positions", "");

        plaqueWidth = TiXmlExt::attribute<unsigned int>(TiXmlExt::childElement(root, "name_plaque"), "width");

        const TiXmlElement* times = TiXmlExt::childElement(root, "fade_times");
        newLetterTime = positiveTime(times, "new_letter");
        invalidNameTime = positiveTime(times, "invalid_name");
        correctNameTime = positiveTime(times, "correct_name_cross_fade");
        progressTime = positiveTime(times, "progress_change_fade_in");
    });
}

boost::optional<std::uint32_t> Minigame::findName(const std::string& word) const
{
    const std::string upper = upperCase(word);
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == upper)
            return static_cast<std::uint32_t>(i);
    return boost::none;
}

boost::optional<std::uint32_t> Minigame::findKnownName(const std::string& word) const
{
    const boost::optional<std::uint32_t> index = findName(word);
    // Also bounds-checks known, so a word that is a name but lacks a flag counts as unknown.
    if (index && *index < known.size() && known[*index])
        return index;
    return boost::none;
}

bool Minigame::isNameFound(std::uint32_t index) const
{
    return std::find(spelled.begin(), spelled.end(), index) != spelled.end();
}

bool Minigame::areAllNamesKnown() const
{
    // True when there are no names; a name with no flag counts as unknown.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (i >= known.size() || !known[i])
            return false;
    return true;
}

void Minigame::serialize(SerializeArchive& archive)
{
    // The field order here is the save format, so loading reads in the same order.
    archive % entered % solved % skipProgress;
    serializePlainContainer(archive, spelled);
    serializePlainContainer(archive, known);
    if (!archive.isLoading())
        return;
    // For example, with three names, spelled {0,2,0} fails on the repeated 0 and {5} fails on
    // range; either clears spelled and resets known to all false, while entered, solved and
    // skipProgress keep their loaded values.
    bool fits = known.size() == names.size();
    for (std::size_t i = 0; i < spelled.size() && fits; ++i)
        fits = spelled[i] < names.size() &&
               std::find(spelled.begin() + static_cast<std::ptrdiff_t>(i) + 1, spelled.end(), spelled[i]) ==
                   spelled.end();
    if (fits)
        return;
    // Saved with other names: the saved lists mean nothing here.
    spelled.clear();
    known.assign(names.size(), false);
}
}
}
}
}
