/*
 * Reads the cemetery gate configuration into the record, checks that the alphabet, the letter
 * blocks, the phrase and the bounds on correct start letters agree, and keeps the arrangement of
 * the blocks. The loadConfig callback fills every field and draws a start arrangement only for a
 * record not yet arranged. arrangeRandomly retries random positions until the count of correct
 * blocks falls between minCorrect and maxCorrect, then falls back on arrangeWithoutChance.
 * serialize checks loaded positions against blocks that must already be configured, which the
 * constructor does by reading the configuration first.
 */
#include "game/minigames/cemetery_gate/CemeteryGateRecord.h"

#include "engine/core/PathUtil.h"
#include "engine/core/SerializeArchive.h"
#include "engine/core/TiXmlExt.h"
#include "game/minigames/MinigameConfig.h"
#include "platform/Random.h"

#include <tinyxml.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace Gamecore
{
namespace Minigames
{
namespace Puzzles
{
namespace CemeteryGate
{
const char* const configPath = "/minigames/cemetery_gate/_config.xml";
const char* const configRoot = "cemetery_gate";

namespace
{
// The cast through unsigned char keeps std::tolower defined for bytes above 127.
void lowerCase(std::string& text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool contains(const std::string& text, char c)
{
    return text.find(c) != std::string::npos;
}
}

Minigame::Minigame()
{
    loadConfig();
}

void Minigame::loadConfig()
{
    loaded = readMinigameConfig(configPath, configRoot, [this](const MinigameConfig& config) {
        // Cleared first so that a second read replaces the old blocks and phrase instead of
        // appending to them.
        blocks.clear();
        phrase.clear();
        const TiXmlElement* root = config.root();
        const char* alphabetText = TiXmlExt::childElement(root, "alphabet")->GetText();
        alphabet = alphabetText ? alphabetText : "";
        // The alphabet is read before the blocks, because each ring's letters are checked against
        // it.
        if (alphabet.empty())
            throw MinigameConfig::InvalidValue("alphabet", "");

        const TiXmlElement* list = TiXmlExt::childElement(root, "letter_blocks");
        for (const TiXmlElement* element = list->FirstChildElement("block"); element;
             element = TiXmlExt::nextSiblingElement(element))
        {
            Block block;
            // The ring is checked against the alphabet before it is lowered, so an upper-case ring
            // letter passes only when the alphabet itself holds that upper-case letter.
            block.letters = TiXmlExt::attribute<std::string>(element, "letters");
            // An empty ring would show no letter at all.
            if (block.letters.empty() || blocks.size() >= maxBlocks)
                throw MinigameConfig::InvalidValue("block", "letters");
            for (char c : block.letters)
                if (!contains(alphabet, c))
                    throw MinigameConfig::InvalidValue("block", "letters");
            lowerCase(block.letters);
            blocks.push_back(block);
        }
        if (blocks.empty())
            throw MinigameConfig::InvalidValue("letter_blocks", "");

        const char* phraseText = TiXmlExt::childElement(root, "phrase")->GetText();
        std::string read = phraseText ? phraseText : "";
        lowerCase(read);
        // Spaces are dropped before counting: a phrase written as "an old gate" becomes
        // "anoldgate", 9 letters, and needs exactly 9 blocks.
        read.erase(std::remove(read.begin(), read.end(), ' '), read.end());
        if (read.size() != blocks.size())
            throw MinigameConfig::InvalidValue("phrase", "");
        // Letter i of the phrase must be on block i's ring, or no turning could spell it. It is
        // checked against the alphabet after lowering, unlike the rings.
        for (std::size_t i = 0; i < read.size(); ++i)
            if (!contains(blocks[i].letters, read[i]) || !contains(alphabet, read[i]))
                throw MinigameConfig::InvalidValue("phrase", "");
        phrase = read;

        const TiXmlElement* correct = TiXmlExt::childElement(root, "initial_correct_letters");
        minCorrect = TiXmlExt::attribute<unsigned int>(correct, "min");
        maxCorrect = TiXmlExt::attribute<unsigned int>(correct, "max");
        // With 4 blocks, max 5 fails, and so does max 1 with min 2. Min is bounded only through
        // max.
        if (maxCorrect < minCorrect || maxCorrect > blocks.size())
            throw MinigameConfig::InvalidValue("initial_correct_letters", "max");
        // Blocks that show their phrase letter whatever they are turned to cannot be fewer than max.
        std::uint32_t always = 0;
        for (std::size_t i = 0; i < blocks.size(); ++i)
            if (isAlwaysCorrect(i))
                ++always;
        // Example: rings "eee" and "ttt" under phrase letters 'e' and 't' are always correct, so a
        // max of 1 could never be met by any arrangement.
        if (always > maxCorrect)
            throw MinigameConfig::InvalidValue("initial_correct_letters", "max");

        const TiXmlElement* fontElement = TiXmlExt::childElement(root, "font");
        font = resolveRelativePath(config.path(), TiXmlExt::attribute<std::string>(fontElement, "src"));
        const std::string colourText = TiXmlExt::attribute<std::string>(fontElement, "color");
        unsigned int value = 0;
        // A colour that does not parse as hex leaves the colour as it was, which is opaque white
        // on the first read.
        if (std::sscanf(colourText.c_str(), "%X", &value) == 1)
            colour = value;

        const TiXmlElement* offset = TiXmlExt::childElement(root, "letter_displace_from_block_center");
        letterOffset = Math::Vector3(TiXmlExt::attribute<float>(offset, "x"), TiXmlExt::attribute<float>(offset, "y"),
                                     0.0f);
        // A record already arranged is not drawn again here, so its fresh blocks keep position 0.
        if (!arranged)
            arrangeRandomly();
    });
}

void Minigame::arrangeRandomly()
{
    for (unsigned attempt = 0; attempt < maxArrangeAttempts; ++attempt)
    {
        std::uint32_t count = 0;
        for (std::size_t i = 0; i < blocks.size(); ++i)
        {
            Block& block = blocks[i];
            // The ring is never empty after a successful read, so the modulo cannot divide by
            // zero. Each block lands on any of its letters.
            block.position = static_cast<std::uint32_t>(static_cast<unsigned int>(Random::rand()) % block.letters.size());
            if (isBlockCorrect(i))
                ++count;
        }
        // The first draw whose count lies in [minCorrect, maxCorrect] is kept. Only after
        // maxArrangeAttempts misses is the arrangement built without chance.
        if (count >= minCorrect && count <= maxCorrect)
        {
            arranged = true;
            return;
        }
    }
    arrangeWithoutChance();
    arranged = true;
}

void Minigame::arrangeWithoutChance()
{
    std::uint32_t always = 0;
    for (std::size_t i = 0; i < blocks.size(); ++i)
        if (isAlwaysCorrect(i))
            ++always;
    // Example: min 3 with 1 always-correct block leaves 2 other blocks to set correct. Min 0 with
    // 2 always-correct blocks leaves none. The total is then max(min, always), which the loading
    // checks keep at or below max.
    std::uint32_t others = std::max(minCorrect, always) - always;
    for (std::size_t i = 0; i < blocks.size(); ++i)
    {
        Block& block = blocks[i];
        bool correct = isAlwaysCorrect(i);
        if (!correct && others > 0)
        {
            correct = true;
            --others;
        }
        // A correct block goes to its phrase letter. Any other block goes to its first letter that
        // differs from it. A not-found result falls back to position 0.
        const std::size_t found = correct ? block.letters.find(phrase[i]) : block.letters.find_first_not_of(phrase[i]);
        block.position = found == std::string::npos ? 0 : static_cast<std::uint32_t>(found);
    }
}

void Minigame::arrangeSolved()
{
    // Both sizes bound the loop. A block whose ring lacks its phrase letter keeps its position.
    for (std::size_t i = 0; i < blocks.size() && i < phrase.size(); ++i)
    {
        const std::size_t found = blocks[i].letters.find(phrase[i]);
        if (found != std::string::npos)
            blocks[i].position = static_cast<std::uint32_t>(found);
    }
}

std::string Minigame::getShownLetters() const
{
    std::string shown;
    for (const Block& block : blocks)
        shown += block.position < block.letters.size() ? block.letters[block.position] : ' ';
    return shown;
}

bool Minigame::isBlockCorrect(std::size_t i) const
{
    const Block& block = blocks[i];
    return i < phrase.size() && block.position < block.letters.size() && block.letters[block.position] == phrase[i];
}

bool Minigame::isAlwaysCorrect(std::size_t i) const
{
    // The ring "eee" under phrase letter 'e' has no letter other than 'e', so it is correct at
    // every position.
    return i < phrase.size() && blocks[i].letters.find_first_not_of(phrase[i]) == std::string::npos;
}

void Minigame::serialize(SerializeArchive& archive)
{
    unsigned int count = static_cast<unsigned int>(blocks.size());
    // On loading, count takes the saved number of blocks and the flags take their saved values,
    // before any position is read.
    archive % arranged % entered % solved % skipProgress % count;
    if (!archive.isLoading())
    {
        for (Block& block : blocks)
        {
            unsigned int position = block.position;
            archive % position;
        }
        return;
    }
    bool fits = count == blocks.size();
    // Every saved position is read, even beyond the configured blocks, so the archive stays in
    // step. Saved 5 against 4 configured reads 5 and keeps 4. Saved 3 against 4 configured leaves
    // the fourth block untouched and marks the record as not fitting.
    for (unsigned int i = 0; i < count; ++i)
    {
        unsigned int position = 0;
        archive % position;
        if (i < blocks.size())
        {
            if (position < blocks[i].letters.size())
                blocks[i].position = position;
            else
                fits = false;
        }
    }
    if (fits)
        return;
    // Saved with another configuration: the saved letters mean nothing on these blocks.
    if (solved)
        arrangeSolved();
    else
        arranged = false;
}
}
}
}
}
