/*
 * Reads the cellar doors' configuration into the record and keeps the player's syllable attempt in
 * step with it. The config gives the syllables, which must be listed with indexes 0, 1, 2 and so
 * on in order, the target word as dash-separated syllable names, the wrong-word sounds and a fade
 * delay. The attempt and its per-syllable used flags are reset whenever they no longer match, both
 * when the config is read and when a save is loaded.
 */
#include "game/minigames/cellar_doors/CellarDoorsRecord.h"

#include "engine/core/PathUtil.h"
#include "engine/core/SerializeArchive.h"
#include "engine/core/SerializeContainers.h"
#include "engine/core/TiXmlExt.h"
#include "game/minigames/MinigameConfig.h"

#include <tinyxml.h>

namespace Gamecore
{
namespace Minigames
{
namespace Puzzles
{
namespace CellarDoors
{
const char* const configPath = "/minigames/cellar_doors/_config.xml";
const char* const configRoot = "cellar_doors";

Minigame::Minigame()
{
    readConfiguration();
}

void Minigame::readConfiguration()
{
    // Taken before clearing, so the lambda can tell whether the syllable count changed.
    const std::size_t previousCount = syllableNames.size();
    syllableNames.clear();
    syllableSounds.clear();
    word.clear();
    incorrectWordSounds.clear();
    loaded = readMinigameConfig(configPath, configRoot, [this, previousCount](const MinigameConfig& config) {
        const TiXmlElement* root = config.root();
        const TiXmlElement* list = TiXmlExt::childElement(root, "syllables");
        for (const TiXmlElement* element = list->FirstChildElement("syllable"); element;
             element = TiXmlExt::nextSiblingElement(element))
        {
            // Each index must equal the syllable's position and stay under maxSyllables, so
            // indexes 0, 1, 3 fail on the third.
            if (TiXmlExt::attribute<unsigned int>(element, "index") != syllableNames.size() ||
                syllableNames.size() >= maxSyllables)
                throw MinigameConfig::InvalidValue("syllable", "index");
            const std::string name = TiXmlExt::attribute<std::string>(element, "name");
            const std::string sound = TiXmlExt::attribute<std::string>(element, "sound");
            syllableNames.push_back(name);
            // Sound paths are resolved against the config file's own path.
            syllableSounds.push_back(resolveRelativePath(config.path(), sound));
        }
        if (syllableNames.empty())
            throw MinigameConfig::InvalidValue("syllables", "");

        const char* wordText = TiXmlExt::childElement(root, "word")->GetText();
        const std::string text = wordText ? wordText : "";
        std::size_t start = 0;
        // The <= lets the piece after the last dash be read: "ka-ro-na" splits at 2 and 5, the
        // final piece runs to the end, and then start passes the size and the loop stops. An empty
        // text makes one empty pass.
        while (start <= text.size())
        {
            std::size_t end = text.find('-', start);
            if (end == std::string::npos)
                end = text.size();
            // Pieces that name no syllable are left out.
            if (end > start)
                if (const boost::optional<std::uint32_t> found = findSyllable(text.substr(start, end - start)))
                    word.push_back(*found);
            start = end + 1;
        }
        if (word.empty())
            throw MinigameConfig::InvalidValue("word", "");
        // On the first read previousCount is 0, so this always runs and sizes the used flags;
        // later it clears an attempt whose length or syllable set no longer fits.
        if (word.size() != attempt.size() || syllableNames.size() != previousCount)
            resetAttempt();

        const TiXmlElement* sounds = TiXmlExt::childElement(root, "incorrect_word_sounds");
        for (const TiXmlElement* element = sounds->FirstChildElement("sound"); element;
             element = TiXmlExt::nextSiblingElement(element))
            incorrectWordSounds.push_back(
                resolveRelativePath(config.path(), TiXmlExt::attribute<std::string>(element, "src")));
        if (incorrectWordSounds.empty())
            throw MinigameConfig::InvalidValue("incorrect_word_sounds", "");

        const TiXmlElement* delay = TiXmlExt::childElement(root, "incorrect_word_fade_delay");
        // Milliseconds to seconds: 1500 becomes 1.5.
        incorrectWordFadeDelay = TiXmlExt::attribute<unsigned int>(delay, "ms") * 0.001;
    });
}

void Minigame::serialize(SerializeArchive& archive)
{
    // This field order is the save format, and both reading and writing go through it.
    archive % entered % solved % skipProgress % lettersRevealed;
    serializePlainContainer(archive, attempt);
    serializePlainContainer(archive, syllableUsed);
    // A save made with other syllables: its choice means nothing here. The reveal stays, since the ash
    // it cost is gone.
    if (archive.isLoading() && !attemptFits())
        resetAttempt();
}

boost::optional<std::uint32_t> Minigame::findSyllable(const std::string& text) const
{
    for (std::size_t i = 0; i < syllableNames.size(); ++i)
        if (syllableNames[i] == text)
            return static_cast<std::uint32_t>(i);
    return boost::none;
}

void Minigame::addToAttempt(std::uint32_t syllable)
{
    attempt.push_back(syllable);
    // An out-of-range syllable still joins the attempt but sets no flag.
    if (syllable < syllableUsed.size())
        syllableUsed[syllable] = true;
}

void Minigame::spellWord()
{
    // Starts from a cleared attempt so that only the word's syllables are used and marked.
    resetAttempt();
    for (const std::uint32_t syllable : word)
        addToAttempt(syllable);
    lettersRevealed = true;
}

void Minigame::resetAttempt()
{
    attempt.clear();
    // One false flag per configured syllable.
    syllableUsed.assign(syllableNames.size(), false);
}

std::string Minigame::joinSyllables(const std::vector<std::uint32_t>& syllables) const
{
    std::string joined;
    for (std::size_t i = 0; i < syllables.size(); ++i)
    {
        if (i > 0)
            joined += '-';
        // An unknown index leaves an empty piece: {0, 7} with three syllables gives the first name
        // followed by a dash and nothing.
        if (syllables[i] < syllableNames.size())
            joined += syllableNames[syllables[i]];
    }
    return joined;
}

bool Minigame::attemptFits() const
{
    if (syllableUsed.size() != syllableNames.size())
        return false;
    std::vector<bool> attempted(syllableNames.size(), false);
    for (std::uint32_t syllable : attempt)
    {
        if (syllable >= syllableNames.size())
            return false;
        attempted[syllable] = true;
    }
    // The flags must match the attempted set exactly: attempt {1, 1} over three syllables fits
    // only with flags {false, true, false}.
    return attempted == syllableUsed;
}
}
}
}
}
