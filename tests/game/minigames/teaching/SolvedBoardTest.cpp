#include "SamplePuzzles.h"

#include "support/story/PuzzleSteps.h"

#include "engine/core/NameHash.h"
#include "engine/core/SerializeArchiveXmlSaving.h"
#include "engine/core/Serializable.h"
#include "engine/scene/SceneObject2d.h"
#include "game/data/GameData.h"
#include "game/data/Inventory.h"
#include "game/data/Location.h"
#include "game/data/Object.h"
#include "game/data/Zone.h"
#include "game/minigames/puzzles/frame/MinigameFrame.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// A skipped puzzle is left as a solved one: skipped at once or after some moves, it leaves the same
// strip, the same location and, entered again, the same board as a normal solve, and a solved board
// takes no more moves.
namespace
{
// The ways a puzzle comes to be solved.
enum class Way
{
    Solved,
    SkippedOnEntry,
    SkippedMidPlay,
    // For a puzzle without a skip: some moves, left, entered again and solved.
    LeftMidPlay,
};

const char* wayName(Way way)
{
    switch (way)
    {
    case Way::Solved:
        return "solved";
    case Way::SkippedOnEntry:
        return "skipped on entry";
    case Way::SkippedMidPlay:
        return "skipped after some moves";
    case Way::LeftMidPlay:
        return "left after some moves and solved";
    }
    return "?";
}

std::string xmlText(Serializable& object)
{
    TiXmlElement root("saved");
    SerializeArchiveXmlSaving archive(&root);
    object.serialize(archive);
    std::ostringstream out;
    out << root;
    return out.str();
}

// Whether the pixel belongs to what moves on every screen whatever the puzzle: the hint bottle's bubbles
// and the pointer's sparkles at the right edge, where the pointer is put aside.
bool alwaysMoving(unsigned x, unsigned y)
{
    return (x < 170 && y >= 620) || (x >= 930 && y >= 380 && y < 530);
}

// Pixels that differ by more than a rounding in any colour, but for those that always move.
std::size_t differingPixels(const ReadbackFrame& a, const ReadbackFrame& b)
{
    if (a.width != b.width || a.pixels.size() != b.pixels.size())
        return std::max(a.pixels.size(), b.pixels.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i)
        if (!alwaysMoving(unsigned(i % a.width), unsigned(i / a.width)))
            for (int shift = 0; shift < 24; shift += 8)
                if (std::abs(int((a.pixels[i] >> shift) & 0xFF) - int((b.pixels[i] >> shift) & 0xFF)) > 8)
                {
                    ++differing;
                    break;
                }
    return differing;
}

// A board that shows one more piece, mark or light differs in far more pixels than this; the boards'
// own slow motions (a flicker, a sway) stay below it.
const std::size_t boardTolerance = 300;

// Where the HUD's inventory strip begins, its closed part included.
const int hudStripTop = 660;

// What a solved puzzle leaves, back in its location and, where it can be entered again, on its board.
struct Aftermath
{
    // The location half a second after the way back, its text message put away.
    ReadbackFrame location;
    std::string inventory;
    std::vector<std::string> locationObjects;
    bool enteredAgain = false;
    ReadbackFrame board;
    std::string boardRecord;
    // What the clicks on the board entered again changed; empty when nothing.
    std::string changedByClicks;
};

class SolvedBoardTest : public SamplePuzzleTest
{
protected:
    // From a new game: the puzzle entered and solved the given way, the player back in the location;
    // then the puzzle entered again where its entry still shows, and its board clicked, which must change
    // nothing.
    testing::AssertionResult finish(Way way, Aftermath& after)
    {
        const Puzzle& puzzle = GetParam();
        const testing::AssertionResult reached = reachPuzzle();
        if (!reached)
            return reached;
        const testing::AssertionResult entered = clickEntry();
        if (!entered)
            return entered;
        game->stepSeconds(1.0);
        const testing::AssertionResult played = way == Way::Solved       ? puzzle.solve(*game)
                                                : way == Way::LeftMidPlay ? leaveAndSolve()
                                                                          : skip(way);
        if (!played)
            return testing::AssertionFailure() << wayName(way) << ": " << played.message();
        game->step(30);

        // What the game says comes and goes at its own time; what it leaves drawn stays.
        game->machine().removeTextMessage(false);
        game->step(2);
        after.location = game->frameWithPointerAside();
        after.inventory = xmlText(*gameData->inventory);
        after.locationObjects = locationObjects();

        const Gamecore::Object* entry = homeObject(puzzle.entry);
        if (!entry || !entry->visible || !entry->enabled)
            return testing::AssertionSuccess();
        const testing::AssertionResult again = clickEntry();
        after.enteredAgain = again;
        if (!again)
            return testing::AssertionSuccess();
        settle();
        after.board = game->frameWithPointerAside();
        after.boardRecord = xmlText(puzzle.record());
        clickBoard();
        settle();
        const ReadbackFrame clicked = game->frameWithPointerAside();
        const std::size_t changed = differingPixels(after.board, clicked);
        const std::string recordClicked = xmlText(puzzle.record());
        const std::string inventoryClicked = xmlText(*gameData->inventory);
        std::ostringstream changes;
        if (!puzzleShows())
            changes << "\n  the board was left";
        if (changed > boardTolerance)
            changes << "\n  " << changed << " pixels changed";
        if (recordClicked != after.boardRecord)
            changes << "\n  the saved progress changed from " << after.boardRecord << "\n  to " << recordClicked;
        if (inventoryClicked != after.inventory)
            changes << "\n  the strip changed from " << after.inventory << "\n  to " << inventoryClicked;
        after.changedByClicks = changes.str();
        return testing::AssertionSuccess();
    }

    // A new game on a fresh driver, for the next way.
    void freshGame()
    {
        game.reset();
        game.reset(new GameDriver(folders));
    }

private:
    testing::AssertionResult leaveAndSolve()
    {
        const testing::AssertionResult moved = GetParam().someMoves(*game);
        if (!moved)
            return moved;
        if (!game->waitForLocation(homeName(), 120))
            return testing::AssertionFailure() << "the moves did not lead back to the " << homeName();
        const testing::AssertionResult back = clickEntry();
        return back ? GetParam().solve(*game) : back;
    }

    // The HUD's skip, at once or after some moves, and what a player then does to leave: the puzzle's
    // own moves take what the solved board still offers.
    testing::AssertionResult skip(Way way)
    {
        const Puzzle& puzzle = GetParam();
        if (puzzle.readyForSkip)
        {
            const testing::AssertionResult ready = puzzle.readyForSkip(*game);
            if (!ready)
                return ready;
        }
        if (way == Way::SkippedMidPlay)
        {
            const testing::AssertionResult moved = puzzle.someMoves(*game);
            if (!moved)
                return moved;
            // Moves that end in the location: the player comes back to skip.
            if (!puzzleShows())
            {
                const testing::AssertionResult back = clickEntry();
                if (!back)
                    return back;
                game->stepSeconds(1.0);
            }
        }
        // The entry's text message may lie over the skip button.
        game->machine().removeTextMessage(false);
        game->step(2);
        if (!game->skipThroughHud())
            return testing::AssertionFailure() << "no skip offered";
        if (game->waitForLocation(homeName(), 120))
            return testing::AssertionSuccess();
        const testing::AssertionResult left = puzzle.solve(*game);
        if (left || game->waitForLocation(homeName(), 600))
            return testing::AssertionSuccess();
        return left;
    }

    // Frames until the board rests: a puzzle that rebuilds its view takes no clicks meanwhile.
    void settle()
    {
        for (unsigned frame = 0; frame < 120; ++frame)
        {
            const FsmStates::MinigameFrame* board = game->state<FsmStates::MinigameFrame>();
            if (!board || !board->busy)
                break;
            game->step();
        }
        game->step(60);
    }

    // A click on each object of the board that takes one, but the exit and those under the strip (at
    // most a dozen, spread over the board); on a screen without a minigame's scene, clicks across it.
    void clickBoard()
    {
        std::vector<std::pair<int, int>> points;
        if (const FsmStates::MinigameFrame* board = game->state<FsmStates::MinigameFrame>())
            for (const SceneNode* node : board->getSceneRoot()->getChildren())
            {
                const auto* object = dynamic_cast<const SceneObject2d*>(node);
                if (!object || !object->isVisible() || object->getName() == FsmStates::MinigameFrame::exitObject())
                    continue;
                const std::pair<int, int> point = StoryMoves::puzzleObjectPoint(*board, *object);
                // The HUD's strip along the bottom takes the clicks that fall on it.
                if (point.second < hudStripTop && board->pick(point.first, point.second) == object)
                    points.push_back(point);
            }
        else
            points = {{300, 250}, {512, 384}, {720, 250}, {400, 500}, {640, 500}};
        const std::size_t step = points.size() > 12 ? points.size() / 12 : 1;
        for (std::size_t i = 0; i < points.size() && puzzleShows(); i += step)
        {
            game->click(points[i].first, points[i].second);
            game->step(3);
        }
    }

    const Gamecore::Location* location(const std::string& name) const
    {
        for (const auto& zone : gameData->zones)
            for (const auto& entry : zone.second->locations)
                if (entry.second->name == name)
                    return entry.second.get();
        return nullptr;
    }

    const Gamecore::Object* homeObject(const std::string& name) const
    {
        const Gamecore::Location* home = location(homeName());
        return home ? home->findObject(nameHashString(name)) : nullptr;
    }

    // What the player sees and can use of the objects of the location and of its inset.
    std::vector<std::string> locationObjects() const
    {
        std::vector<std::string> looks;
        for (const std::string& name : {std::string(GetParam().location), homeName()})
            if (const Gamecore::Location* place = location(name))
                for (const auto& object : place->objects)
                    looks.push_back(name + "/" + object->fullName + (object->visible ? " shown" : " hidden") +
                                    (object->enabled ? "" : " disabled") +
                                    (object->interactive ? "" : " not interactive") + " \"" +
                                    object->texture.value_or("") + "\"");
        return looks;
    }
};

std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += "\n  " + line;
    return text;
}

// The lines of `a` that `b` lacks.
std::vector<std::string> missing(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    std::vector<std::string> lacking;
    for (const std::string& line : a)
        if (std::find(b.begin(), b.end(), line) == b.end())
            lacking.push_back(line);
    return lacking;
}

testing::AssertionResult leftAsSolved(Way way, const Aftermath& solved, const Aftermath& skipped)
{
    testing::AssertionResult result = testing::AssertionSuccess();
    const auto fail = [&result]() -> testing::AssertionResult& {
        if (result)
            result = testing::AssertionFailure();
        return result;
    };
    const std::size_t locationChanged = differingPixels(solved.location, skipped.location);
    if (locationChanged > boardTolerance)
        fail() << "\n" << wayName(way) << ", back in the location: it differs from a solved one in " << locationChanged
               << " pixels";
    if (skipped.inventory != solved.inventory)
        fail() << "\n" << wayName(way) << ", the strip and the items taken differ:\n  solved:  " << solved.inventory
               << "\n  " << wayName(way) << ": " << skipped.inventory;
    if (skipped.locationObjects != solved.locationObjects)
        fail() << "\n" << wayName(way) << ", the location differs; after a solve:"
               << joined(missing(solved.locationObjects, skipped.locationObjects)) << "\n  but now:"
               << joined(missing(skipped.locationObjects, solved.locationObjects));
    if (skipped.enteredAgain != solved.enteredAgain)
        fail() << "\n" << wayName(way) << ": the puzzle " << (skipped.enteredAgain ? "can" : "cannot")
               << " be entered again, after a solve it " << (solved.enteredAgain ? "can" : "cannot");
    else if (solved.enteredAgain)
    {
        const std::size_t changed = differingPixels(solved.board, skipped.board);
        if (changed > boardTolerance)
            fail() << "\n" << wayName(way) << ", entered again: the board differs from a solved one in " << changed
                   << " pixels";
    }
    return result;
}

TEST_P(SolvedBoardTest, LeavesASkipAsASolveAndTakesNoMoreMoves)
{
    Aftermath solved;
    ASSERT_TRUE(finish(Way::Solved, solved));
    EXPECT_EQ(solved.changedByClicks, "") << "solved, entered again: clicks on the board changed it";
    const std::vector<Way> ways = GetParam().skippable ? std::vector<Way>{Way::SkippedOnEntry, Way::SkippedMidPlay}
                                                       : std::vector<Way>{Way::LeftMidPlay};
    for (const Way way : ways)
    {
        if (way != Way::SkippedOnEntry && !GetParam().someMoves)
            continue;
        freshGame();
        Aftermath skipped;
        const testing::AssertionResult finished = finish(way, skipped);
        EXPECT_TRUE(finished);
        if (!finished)
            continue;
        EXPECT_TRUE(leftAsSolved(way, solved, skipped));
        EXPECT_EQ(skipped.changedByClicks, "") << wayName(way) << ", entered again: clicks on the board changed it";
    }
}

INSTANTIATE_TEST_SUITE_P(Sample, SolvedBoardTest, testing::ValuesIn(samplePuzzles()),
                         testing::PrintToStringParamName());
}
