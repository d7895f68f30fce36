#include "game/minigames/teaching/SamplePuzzles.h"

#include "support/story/PuzzleSteps.h"

#include "engine/scene/SceneObject2d.h"
#include "game/data/GameData.h"
#include "game/minigames/blocked_well/BlockedWellRecord.h"
#include "game/minigames/blocked_well/MinigameBlockedWell.h"
#include "game/minigames/cellar_doors/ApplyAsh.h"
#include "game/minigames/cellar_doors/CellarDoorsRecord.h"
#include "game/minigames/cellar_doors/Idle.h"
#include "game/minigames/cellar_doors/MinigameCellarDoors.h"
#include "game/minigames/cemetery_gate/CemeteryGateRecord.h"
#include "game/minigames/cemetery_gate/MinigameCemeteryGate.h"
#include "game/minigames/ouiji_board/MinigameOuijiBoard.h"
#include "game/minigames/ouiji_board/OuijiBoardRecord.h"
#include "game/minigames/ouiji_board/PlanchetteGlide.h"
#include "game/minigames/puzzles/frame/MinigameFrame.h"

#include <boost/optional.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// A hand clicks a puzzle's pieces at its own steady pace, each click a little after the spell the last
// one started has run its time: every click counts, on a slow machine as on a quick one.
namespace
{
typedef std::pair<int, int> Point;

// A click of the hand, and the seconds of the spell it starts, from its release.
struct Click
{
    Point at;
    double spell;
};

// One puzzle's clicks at a hand's pace.
struct Rhythm
{
    // The row of the sample's puzzles that is entered.
    const char* puzzle;
    // From the puzzle's input taken: the hand's clicks, in order.
    std::vector<Click> (*clicks)(GameDriver&);
    // After the hand and the spells it started: whether every click counted.
    testing::AssertionResult (*counted)(GameDriver&);
};

struct Pace : NamedCase
{
    Rhythm rhythm;
    double framesPerSecond;
};

// Each press is held that long; the next comes a little after the spell the last one started has run
// its time (less than a frame at 4 frames a second), and not sooner than a hand's quick pace.
constexpr double pressHeld = 0.1;
constexpr double afterSpell = 0.05;
constexpr double quickestPace = 0.45;

Point pointOf(const FsmStates::MinigameFrame& puzzle, const SceneObject2d* object)
{
    return object ? StoryMoves::puzzleObjectPoint(puzzle, *object) : Point(-1, -1);
}

// The well: "MARA" spelled, each letter's fade its spell.
std::vector<Click> wellClicks(GameDriver& game)
{
    const auto& well = *game.state<FsmStates::MinigameBlockedWell>();
    std::vector<Click> clicks;
    for (char letter : std::string("MARA"))
    {
        const std::size_t k = well.getRecord().alphabet.find(letter);
        clicks.push_back({pointOf(well, well.objectOf(FsmStates::MinigameBlockedWell::firstLetterId +
                                                       static_cast<std::uint32_t>(k))),
                          well.getRecord().newLetterTime});
    }
    return clicks;
}

testing::AssertionResult wellCounted(GameDriver&)
{
    const auto& record = *gameData->blockedWell;
    const boost::optional<std::uint32_t> mara = record.findKnownName("MARA");
    if (mara && record.isNameFound(*mara))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the well did not take MARA; names spelled: " << record.spelled.size();
}

// The gate: each wrong block clicked on to its phrase letter, a turn a click.
std::vector<Click> gateClicks(GameDriver& game)
{
    const auto& gate = *game.state<FsmStates::MinigameCemeteryGate>();
    const auto& record = gate.getRecord();
    const double turn = gate.turnSet ? gate.turnSet->length() : 0.0;
    std::vector<Click> clicks;
    for (std::size_t i = 0; i < record.blocks.size() && i < record.phrase.size(); ++i)
    {
        const auto& block = record.blocks[i];
        const std::size_t size = block.letters.size();
        const std::size_t want =
            block.letters.find(static_cast<char>(std::tolower(static_cast<unsigned char>(record.phrase[i]))));
        if (want == std::string::npos)
            return {};
        for (std::size_t n = (want + size - block.position) % size; n > 0; --n)
            clicks.push_back({pointOf(gate, gate.blockObject(static_cast<std::uint32_t>(i))), turn});
    }
    return clicks;
}

testing::AssertionResult gateCounted(GameDriver&)
{
    if (gameData->cemeteryGate->solved)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the gate reads \"" << gameData->cemeteryGate->getShownLetters() << "\"";
}

// The board: the phrase's letters in turn, each glide as long as its way at the planchette's speed.
std::vector<Click> ouijiClicks(GameDriver& game)
{
    const auto& board = *game.state<FsmStates::MinigameOuijiBoard>();
    const auto& record = board.getRecord();
    const SceneObject2d* planchette = board.findObject(Name<SceneNode>("planchette"));
    std::vector<Click> clicks;
    boost::optional<Math::Vector3> from;
    for (char letter : record.phrase)
    {
        char name[16];
        std::snprintf(name, sizeof(name), "smb%03d", std::toupper(static_cast<unsigned char>(letter)) - 'A' + 1);
        const SceneObject2d* tile = board.findObject(Name<SceneNode>(name));
        if (!planchette || !tile)
            return {};
        const auto glide = Gamecore::Minigames::Puzzles::OuijiBoard::planPlanchetteGlide(*planchette, *tile,
                                                                                         record.planchetteSpeed);
        const Math::Vector3 start = from ? *from : glide.from;
        const double dx = glide.to.x - start.x;
        const double dy = glide.to.y - start.y;
        clicks.push_back({pointOf(board, tile), std::sqrt(dx * dx + dy * dy) / record.planchetteSpeed});
        from = glide.to;
    }
    return clicks;
}

testing::AssertionResult ouijiCounted(GameDriver&)
{
    const auto& record = *gameData->ouijiBoard;
    if (record.opened || record.solved)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the board spelled \"" << record.typedText << "\" of \"" << record.phrase
                                       << "\"";
}

// A scene object's name: the pattern with its number.
std::string named(const char* pattern, std::uint32_t number)
{
    char text[32];
    std::snprintf(text, sizeof(text), pattern, static_cast<unsigned>(number));
    return text;
}

// The cellar doors: the ash on the door, the syllables shown; then the word's syllables in turn.
std::vector<Click> cellarClicks(GameDriver& game)
{
    using namespace FsmStates::CellarDoorsStates::ControlStates;
    const auto& record = *gameData->cellarDoors;
    const auto& doors = *game.state<FsmStates::MinigameCellarDoors>();
    if (!StoryMoves::takeCarried(game, FsmStates::MinigameCellarDoors::ash().str(), "cellar doors"))
        return {};
    for (unsigned frame = 0; frame < 60 && !game.state<ApplyAsh>(); ++frame)
        game.step();
    const SceneObject2d* door = doors.findObject(Name<SceneNode>("cellar_doors_mask"));
    if (!door)
        return {};
    const Point centre = GameDriver::centreOf(*door);
    game.click(centre.first, centre.second + static_cast<int>(door->getHeight() * 0.35f));
    for (unsigned frame = 0; frame < 600 && !(record.lettersRevealed && game.state<Idle>() && !doors.busy); ++frame)
        game.step();
    std::vector<Click> clicks;
    for (std::uint32_t syllable : record.word)
        clicks.push_back({pointOf(doors, doors.findObject(Name<SceneNode>(named("syllable_%02u", syllable)))), 0.0});
    return clicks;
}

testing::AssertionResult cellarCounted(GameDriver&)
{
    const auto& record = *gameData->cellarDoors;
    if (record.solved)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the doors took " << record.attempt.size() << " of " << record.word.size()
                                       << " syllables";
}

const Rhythm wellNames = {"BlockedWell", wellClicks, wellCounted};
const Rhythm gateBlocks = {"CemeteryGate", gateClicks, gateCounted};
const Rhythm boardLetters = {"OuijiBoard", ouijiClicks, ouijiCounted};
const Rhythm doorSyllables = {"CellarDoors", cellarClicks, cellarCounted};

const Pace paces[] = {
    {{"BlockedWellAt60"}, wellNames, 60.0},   {{"BlockedWellAt4"}, wellNames, 4.0},
    {{"CemeteryGateAt60"}, gateBlocks, 60.0}, {{"CemeteryGateAt4"}, gateBlocks, 4.0},
    {{"OuijiBoardAt60"}, boardLetters, 60.0}, {{"OuijiBoardAt4"}, boardLetters, 4.0},
    {{"CellarDoorsAt60"}, doorSyllables, 60.0}, {{"CellarDoorsAt4"}, doorSyllables, 4.0},
};

const Pace& paceOf(const std::string& name)
{
    for (const Pace& pace : paces)
        if (name == pace.name)
            return pace;
    throw std::runtime_error("no pace " + name);
}

// The sample's row of each pace's puzzle, named after the pace.
std::vector<Puzzle> paceRows()
{
    std::vector<Puzzle> rows;
    for (const Pace& pace : paces)
        for (const Puzzle& puzzle : samplePuzzles())
            if (std::string(puzzle.name) == pace.rhythm.puzzle)
            {
                rows.push_back(puzzle);
                rows.back().name = pace.name;
            }
    return rows;
}

class HandRhythmTest : public SamplePuzzleTest
{
};

TEST_P(HandRhythmTest, EveryClickAfterItsSpellCounts)
{
    const Pace& pace = paceOf(GetParam().name);
    ASSERT_TRUE(reachPuzzle());
    ASSERT_TRUE(clickEntry());
    // The entry's message and any opening spell are over before the hand begins.
    game->stepSeconds(2.0);
    const std::vector<Click> clicks = pace.rhythm.clicks(*game);
    ASSERT_FALSE(clicks.empty());
    GameDriver::Hand hand(clicks.front().at.first, clicks.front().at.second);
    for (std::size_t i = 0; i < clicks.size(); ++i)
    {
        ASSERT_GE(clicks[i].at.first, 0) << "click " << i << " has no object to click";
        if (i > 0)
            hand.moveTo(clicks[i].at.first, clicks[i].at.second,
                        std::max(quickestPace - pressHeld, clicks[i - 1].spell + afterSpell));
        hand.click(pressHeld);
    }
    game->play(hand, pace.framesPerSecond);
    game->stepSeconds(2.0);
    EXPECT_TRUE(pace.rhythm.counted(*game));
}

INSTANTIATE_TEST_SUITE_P(Sample, HandRhythmTest, testing::ValuesIn(paceRows()), testing::PrintToStringParamName());
}
