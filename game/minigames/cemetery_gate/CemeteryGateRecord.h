#pragma once

#include "game/minigames/MinigameRecord.h"
#include "platform/math/Vector3.h"

#include <boost/optional.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Gamecore
{
namespace Minigames
{
namespace Puzzles
{
namespace CemeteryGate
{
// "/minigames/cemetery_gate/_config.xml" and its root element.
extern const char* const configPath;
extern const char* const configRoot;
// The scene has no more block objects than this.
const std::size_t maxBlocks = 30;
// Random start arrangements tried before one is built without chance.
const unsigned maxArrangeAttempts = 10000;

// One letter block: its ring of letters (lower case, one byte each, in turning order) and the index of
// the letter it shows.
struct Block
{
    std::string letters;
    std::uint32_t position = 0;
};

// The cemetery gate between its visits: the letter blocks with the letters they show, and from the
// configuration the phrase they must spell, how many blocks may show their phrase letter at the start,
// and the font, colour and offset of the letters drawn on them.
class Minigame : public MinigameRecord
{
public:
    // Reads the configuration; `loaded` tells whether it succeeded.
    Minigame();

    // Reads the configuration again: the blocks come back with every position 0, and a start
    // arrangement is drawn when none was yet. A failure clears `loaded` and keeps what was read before
    // it.
    void loadConfig();
    // Draws a start arrangement with between min and max correct blocks (see `arrangeWithoutChance`
    // for a configuration the draws keep missing) and sets `arranged`.
    void arrangeRandomly();
    // Every block on the first letter of its ring that is its phrase letter.
    void arrangeSolved();

    // The letters the blocks show, in block order.
    std::string getShownLetters() const;
    // Block i (below the number of blocks) shows its phrase letter.
    bool isBlockCorrect(std::size_t i) const;
    // Block i shows its phrase letter whatever its position: every letter of its ring is that letter.
    bool isAlwaysCorrect(std::size_t i) const;

    // arranged, entered, solved, skipProgress, the number of blocks, then one position per block. A
    // loaded record that does not fit the configured blocks (another count, a position outside its
    // ring) keeps its flags; its arrangement is drawn again at the next entry, or, when solved, put on
    // the phrase.
    void serialize(SerializeArchive& archive) override;

    std::vector<Block> blocks;
    // Lower case without spaces, one letter per block.
    std::string phrase;
    std::uint32_t minCorrect = 0;
    std::uint32_t maxCorrect = 0;
    // The start arrangement was drawn. Saved.
    bool arranged = false;
    // As written in the file.
    std::string alphabet;
    boost::optional<std::string> font;
    // ARGB.
    std::uint32_t colour = 0xFFFFFFFFu;
    // From the centre of a block to its letter; z is 0.
    Math::Vector3 letterOffset;

private:
    // Once the random draws gave up: the always-correct blocks and then the first other blocks show
    // their phrase letter, as many as min correct asks, every other block the first letter of its ring
    // that differs from its phrase letter.
    void arrangeWithoutChance();
};
}
}
}
}
