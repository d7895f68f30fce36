/*
 * Loads and saves the hex bones record. This covers the swap animation settings, the phrase
 * filtered to the configured alphabet, the locked bones and the saved letters per slot. The
 * constructor reads the configuration. On load, serialization checks that the saved arrangement is
 * a permutation of the phrase; if it is not, the record falls back to the solved phrase and an
 * unstarted puzzle. A slot is correct when its letter in the arrangement equals the phrase's
 * letter at that slot.
 */
#include "game/minigames/hex_bones/HexBonesRecord.h"

#include "engine/core/SerializeArchive.h"
#include "engine/core/TiXmlExt.h"
#include "game/minigames/MinigameConfig.h"

#include <tinyxml.h>

#include <algorithm>
#include <cctype>

namespace Gamecore
{
namespace Minigames
{
namespace Puzzles
{
namespace HexBones
{
const char* const configPath = "/minigames/hex_bones/_config.xml";
const char* const configRoot = "hex_bones";

std::string lowerCased(std::string text)
{
    // Goes through unsigned char because std::tolower is undefined for negative values other than
    // EOF.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

namespace
{
std::string elementText(const TiXmlElement* element)
{
    const char* text = element->GetText();
    // An element with no text gives an empty string.
    return text ? std::string(text) : std::string();
}
}

Minigame::Minigame()
{
    readConfiguration();
}

void Minigame::readConfiguration()
{
    loaded = readMinigameConfig(configPath, configRoot, [this](const MinigameConfig& config) {
        const TiXmlElement* root = config.root();
        const TiXmlElement* swap = TiXmlExt::childElement(root, "swap_bones");
        swapTime = MinigameConfig::duration(swap, "time_seconds", false);
        arcDeviation = TiXmlExt::attribute<double>(swap, "deviation");
        arcSegments = TiXmlExt::attribute<unsigned int>(swap, "discretization");
        // More segments than maxArcSegments are rejected as an invalid discretization.
        if (arcSegments > maxArcSegments)
            throw MinigameConfig::InvalidValue("swap_bones", "discretization");

        const TiXmlElement* alphabetElement = TiXmlExt::childElement(root, "alphabet");
        const std::string alphabet = lowerCased(elementText(alphabetElement));
        if (alphabet.empty())
            throw MinigameConfig::InvalidValue("alphabet", "");
        phrase = lowerCased(elementText(TiXmlExt::childElement(root, "phrase")));
        const TiXmlElement* locked = TiXmlExt::childElement(root, "locked_bones");
        for (const TiXmlElement* bone = locked->FirstChildElement("bone"); bone;
             bone = bone->NextSiblingElement("bone"))
            lockedBones.insert(TiXmlExt::attribute<unsigned int>(bone, "index"));
        numRandomLockedBones =
            TiXmlExt::attribute<unsigned int>(TiXmlExt::childElement(root, "num_random_locked_bones"), "value");

        // Drops every character missing from the lower-cased alphabet: with alphabet "abc", the
        // phrase "A b-C" becomes "abc".
        phrase.erase(std::remove_if(phrase.begin(), phrase.end(),
                                    [&alphabet](char c) { return alphabet.find(c) == std::string::npos; }),
                     phrase.end());
        if (phrase.empty())
            throw MinigameConfig::InvalidValue("phrase", "");
        // What the board cannot hold or the scramble cannot reach.
        const std::size_t bones = phrase.size();
        if (bones > maxBones)
            throw MinigameConfig::InvalidValue("phrase", "");
        // The largest index, taken from rbegin, bounds every locked index, so a single check
        // covers them all.
        if (!lockedBones.empty() && *lockedBones.rbegin() >= bones)
            throw MinigameConfig::InvalidValue("bone", "index");
        // The fixed and the random locks together may not exceed the bone count.
        if (lockedBones.size() + numRandomLockedBones > bones)
            throw MinigameConfig::InvalidValue("num_random_locked_bones", "value");
        // At least two bones must stay free of the fixed locks, so that a pair can be swapped.
        if (bones - lockedBones.size() < 2)
            throw MinigameConfig::InvalidValue("locked_bones", "");

        // On a re-read, a started arrangement of the right length is kept; anything else resets to
        // the phrase and to not started.
        if (!started || arrangement.size() != phrase.size())
        {
            started = false;
            arrangement = phrase;
        }
    });
}

void Minigame::serialize(SerializeArchive& archive)
{
    // The order of the fields is the save format: entered, started, solved, skipProgress,
    // arrangement.
    archive % entered % started % solved % skipProgress % arrangement;
    if (archive.isLoading())
        checkArrangement();
}

void Minigame::checkArrangement()
{
    // Compares sorted copies: "baa" and "aab" both sort to "aab", so any permutation of the phrase
    // passes.
    std::string letters = arrangement;
    std::string wanted = phrase;
    std::sort(letters.begin(), letters.end());
    std::sort(wanted.begin(), wanted.end());
    if (letters == wanted)
        return;
    started = false;
    arrangement = phrase;
}

bool Minigame::isSlotCorrect(std::size_t slot) const
{
    // A slot outside either string counts as wrong rather than failing.
    return slot < arrangement.size() && slot < phrase.size() && arrangement[slot] == phrase[slot];
}

std::size_t Minigame::countCorrectSlots() const
{
    std::size_t count = 0;
    for (std::size_t slot = 0; slot < phrase.size(); ++slot)
        if (isSlotCorrect(slot))
            ++count;
    return count;
}
}
}
}
}
