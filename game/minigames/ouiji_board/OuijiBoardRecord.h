#pragma once

#include "game/minigames/MinigameRecord.h"

#include <cstddef>
#include <string>

namespace Gamecore
{
namespace Minigames
{
class MinigameConfig;

namespace Puzzles
{
namespace OuijiBoard
{
// "/minigames/ouiji_board/_config.xml" and its root element.
extern const char* const configPath;
extern const char* const configRoot;
// The board has at most this many symbols: the scene's name table holds no more.
const std::size_t maxSymbols = 100;

// The configuration's "alphabet", lower-cased: letter k belongs to symbol k. Throws
// MinigameConfig::InvalidValue when it is empty or longer than the board's symbols.
std::string readAlphabet(const MinigameConfig& config);

// The ouija board between its visits: whether the board has opened (the phrase was spelled or the
// puzzle skipped) and the letters spelled so far, with the phrase and the planchette's speed read from
// the configuration.
class Minigame : public MinigameRecord
{
public:
    // Reads the configuration; `loaded` tells whether it succeeded.
    Minigame();

    // Reads the phrase and the planchette's speed; the saved fields stay as they are. A failure
    // clears `loaded` and keeps what was read before it.
    void readConfiguration();

    // entered, opened, solved, skipProgress, typedText. A loaded text that does not begin the phrase
    // (a save of another configuration) is emptied.
    void serialize(SerializeArchive& archive) override;

    // The longest beginning of the text that also begins the phrase.
    std::string commonPrefix(const std::string& text) const;
    // The text begins the phrase (or is all of it).
    bool isPrefixOfPhrase(const std::string& text) const;

    // The phrase was spelled or the puzzle skipped: the board shows its empty back. Saved.
    bool opened = false;
    // Lower-cased, only alphabet characters, never empty once loaded.
    std::string phrase;
    // The letters spelled so far; a prefix of the phrase whenever the board rests. Saved.
    std::string typedText;
    // Pixels per second, finite and above 0 once loaded.
    double planchetteSpeed = 100.0;
};
}
}
}
}
