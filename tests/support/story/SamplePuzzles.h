#pragma once

// The twenty minigames of the sample and the graveyard's reveal-spirits sweep, each as a player meets
// it: where it is entered, what the story has settled by then, what the player carries and how it is
// solved. The tables over the puzzles (teaching, slow frame rates) take their rows and their way in
// from here.

#include "support/story/BoardAftermath.h"

#include "support/GameDriver.h"
#include "support/NamedCase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class Serializable;

// One minigame of the sample, as a player meets it.
struct Puzzle : NamedCase
{
    // The location walked to, and the object clicked there to enter.
    const char* location;
    const char* entry;
    // The story's records set before the walk, as the story leaves them by then; may be null.
    void (*prepare)();
    // What the prepared profile carries.
    std::vector<const char*> carried;
    // The game's own answer that it is solved, its reward perhaps not yet taken.
    bool (*solved)();
    // From the entry just clicked back into the location, the puzzle solved.
    testing::AssertionResult (*solve)(GameDriver&);
    // The HUD offers its skip meter; false for the reveal-spirits sweep, a mode of the location.
    bool skippable;
    // What the player does before the skip is offered; null when it is offered at once.
    testing::AssertionResult (*readyForSkip)(GameDriver&);
    // The inset that holds the entry, opened by a click on the location's object of the same name
    // less the location's (the apothecary's "shelf" opens "apothecary_shelf"); null for none.
    const char* inset;
    // Enters in place of a click on the entry object; null for that click.
    testing::AssertionResult (*enter)(GameDriver&);
    // The saved progress of the puzzle in the game data.
    Serializable& (*record)();
    // Some moves of play from where the skip is offered, the puzzle not yet solved: it shows still, or
    // the player has left it for the location (the sweep's moves leave it); null where the table knows
    // no such moves.
    testing::AssertionResult (*someMoves)(GameDriver&);
    // Whether its entry still shows once it is solved, and enters its board again; false where the
    // finish takes the entry away or leaves it opening nothing.
    bool enteredAgain = true;
};

const std::vector<Puzzle>& samplePuzzles();
// The rows whose HUD offers the skip meter.
std::vector<Puzzle> skippablePuzzles();
// Whether a solve leaves one board only: the rats flee from whatever last turn of the mirrors frees
// them, so their solved boards differ in the mirrors.
bool oneSolvedBoard(const Puzzle& puzzle);
// Whether a solve leaves one saved record of the board: the ring keeps the chalk strokes the player drew,
// the voodoo doll where the player laid each ingredient and the ouija board the letters spelled, which
// their finished boards no longer show and a skip leaves empty.
bool oneSolvedRecord(const Puzzle& puzzle);
// The rows with some moves of play known before the puzzle is solved.
std::vector<Puzzle> puzzlesWithSomeMoves();

// A test over the rows: a new game walked to the puzzle, then the puzzle entered as the player enters it.
class SamplePuzzleTest : public GameTest, public testing::WithParamInterface<Puzzle>
{
protected:
    // A new game walked to the puzzle's location with the story's records set and the things it needs
    // carried, its inset opened.
    testing::AssertionResult reachPuzzle();
    // From the location (or inset): the entry clicked, and the frames until the puzzle shows.
    testing::AssertionResult clickEntry();
    // The location on show after the puzzle, or its inset.
    std::string homeName() const;
    // A minigame's screen, or the location's reveal-spirits mode, is on show.
    bool puzzleShows() const;

    // Back in the location after the puzzle, its finish read: what it leaves there and, where the row's
    // entry enters it again once solved, on its board entered again; then what clicks on that board
    // change. Fails when the entry does not do what the row says.
    testing::AssertionResult takeAftermath(Aftermath& after);
    // What a solve of the row leaves: kept from a test of this program that solved it, or else from a
    // solve of its own on a new game, after which `game` is a fresh driver.
    testing::AssertionResult solvedAftermath(Aftermath& solved);
    void keepAsSolved(const Aftermath& solved) const;

private:
    std::vector<std::string> locationObjects() const;
};

// The seconds a finished puzzle is watched before what it leaves is looked at: the time its finish
// message takes to read, and one more.
constexpr double secondsAfterFinish = 3.0;
