/*
 * Reads and keeps the ouija board's configuration and progress. The constructor reads the
 * alphabet, reduces the phrase to alphabet characters and checks the planchette speed. serialize
 * stores the progress and, once the phrase is known, drops a loaded typed text the phrase does not
 * begin with. The two prefix helpers let callers test typed letters against the phrase.
 */
#include "game/minigames/ouiji_board/OuijiBoardRecord.h"

#include "engine/core/SerializeArchive.h"
#include "engine/core/TiXmlExt.h"
#include "game/minigames/MinigameConfig.h"

#include <tinyxml.h>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace Gamecore
{
namespace Minigames
{
namespace Puzzles
{
namespace OuijiBoard
{
const char* const configPath = "/minigames/ouiji_board/_config.xml";
const char* const configRoot = "ouiji_board";

namespace
{
// The element's text lower-cased byte by byte; no text is empty.
std::string lowerText(const TiXmlElement* element)
{
    const char* text = element->GetText();
    // GetText gives null for an element without text; it becomes the empty string rather than a
    // crash.
    std::string result = text ? text : "";
    for (char& c : result)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}
}

std::string readAlphabet(const MinigameConfig& config)
{
    const std::string alphabet = lowerText(TiXmlExt::childElement(config.root(), "alphabet"));
    // An alphabet longer than maxSymbols would give letters to symbols the scene's name table
    // cannot hold.
    if (alphabet.empty() || alphabet.size() > maxSymbols)
        throw MinigameConfig::InvalidValue("alphabet", "");
    return alphabet;
}

Minigame::Minigame()
{
    readConfiguration();
}

void Minigame::readConfiguration()
{
    loaded = readMinigameConfig(configPath, configRoot, [this](const MinigameConfig& config) {
        const std::string alphabet = readAlphabet(config);
        phrase = lowerText(TiXmlExt::childElement(config.root(), "phrase"));
        // Characters outside the alphabet are dropped, so with alphabet
        // "abcdefghijklmnopqrstuvwxyz" the text "Hello, World!" becomes "helloworld" after
        // lower-casing.
        phrase.erase(std::remove_if(phrase.begin(), phrase.end(),
                                    [&alphabet](char c) { return alphabet.find(c) == std::string::npos; }),
                     phrase.end());
        if (phrase.empty())
            throw MinigameConfig::InvalidValue("phrase", "");
        const TiXmlElement* speed = TiXmlExt::childElement(config.root(), "planchette_move_speed");
        planchetteSpeed = TiXmlExt::attribute<double>(speed, "pixels_per_second");
        // Zero, a negative speed or one that is not a number would never bring the planchette there.
        if (!std::isfinite(planchetteSpeed) || planchetteSpeed <= 0.0)
            throw MinigameConfig::InvalidValue("planchette_move_speed", "pixels_per_second");
    });
}

void Minigame::serialize(SerializeArchive& archive)
{
    archive % entered % opened % solved % skipProgress % typedText;
    // Checked only when the configuration loaded; otherwise the phrase is not known and the saved
    // text stays.
    if (archive.isLoading() && loaded && !isPrefixOfPhrase(typedText))
        typedText.clear();
}

std::string Minigame::commonPrefix(const std::string& text) const
{
    const std::size_t n = std::min(text.size(), phrase.size());
    std::size_t k = 0;
    // Stops at the first mismatch or at the shorter length: text "helx" against phrase "hello"
    // gives "hel".
    while (k < n && text[k] == phrase[k])
        ++k;
    return text.substr(0, k);
}

bool Minigame::isPrefixOfPhrase(const std::string& text) const
{
    // The size test comes first: compare clips its count to the phrase, so "helloo" would
    // otherwise match "hello".
    return text.size() <= phrase.size() && phrase.compare(0, text.size(), text) == 0;
}
}
}
}
}
