#pragma once

#include "support/GameDriver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class MenuGui;
namespace Gamecore
{
class Object;
}

// The sample game played as a new player plays it: from an empty per-user data folder, through the
// splashes and menus, by clicks, drags and typing only. The steps return a failure naming what went
// wrong, so that the play-through stops at the first step that does not work.
//
// With MW_WHOLE_GAME_SHOTS naming a folder, `shot` writes the window there as a PNG, numbered in the
// order of the play-through, so that a person can look the whole game over.
class WholeGameTest : public GameTest
{
protected:
    WholeGameTest();

    // The window as the last frame left it, written as "<number>-<name>.png" into the shots folder when
    // there is one.
    void shot(const std::string& name);

    // Clicks the widget of a menu screen's GUI, then runs frames for what the click posted.
    void clickMenu(const MenuGui& gui, const std::string& widget, unsigned frames = 2);
    // Clicks the HUD's widget of that name, once it shows.
    testing::AssertionResult clickHud(const std::string& widget);

    // From the first start (no player store): the splashes, the first profile typed and created.
    testing::AssertionResult createFirstProfile(const std::string& name);
    // The options menu opened from the main menu and left by its back button.
    testing::AssertionResult visitOptions();
    // The main menu's start: a new game, its intro watched to its end, the start location on show.
    testing::AssertionResult startNewGameWatchingIntro(const std::string& startLocation);
    // The player closes the window and starts the game again: the main menu's continue.
    testing::AssertionResult quitAndContinue();

    // Clicks the location's object and waits for a dialog of that kind ("message", "talking_face", ...),
    // reads each page (pages that turn by themselves are waited for, the last is answered with its OK
    // button) and waits for the location.
    testing::AssertionResult readDialog(const std::string& object, const std::string& kind);
    // Reads the dialog on show to its end as above; `what` names it in a failure.
    testing::AssertionResult readOpenDialog(const std::string& what);
    // The hall's bell: its question answered yes, then the message of its ringing read.
    testing::AssertionResult ringTheBell();
    // The carriage of the location on show opened, the map looked at (whether it offers the manor) and
    // left by its own button.
    testing::AssertionResult lookAtTheTravelMap(bool manorOffered);
    // The outro just started (the shore's boat): before it ends, and with it the game, every minigame
    // answers finished; then watched to its end.
    testing::AssertionResult watchTheOutro();
    // The HUD's menu button, the pause menu shown, then back into the game.
    testing::AssertionResult visitPauseMenu();
    // The HUD's hint bottle clicked: the first hint offered is taken, or the dialog without hints closed.
    testing::AssertionResult useHintBottle();
    // The HUD's hint bottle clicked and its hint choice read, then closed by the bottle again: the text
    // keys of the hints it offers, in the order of its buttons. Empty when no choice opens (then
    // `whyNone`, when given, says why) or it offers none.
    std::vector<std::string> offeredHints(std::string* whyNone = nullptr);
    // offeredHints leads with the hint of that text key, and every hint it offers is among `allowed` (the
    // hints of things within reach and not done at this point of the story).
    testing::AssertionResult offersHintFirst(const std::string& key, const std::set<std::string>& allowed);
    // Clicks a location object that the click takes into the inventory (it leaves the location).
    testing::AssertionResult pickUp(const std::string& object, const std::string& item);
    // Clicks the location's entry object of a minigame and waits until the minigame's screen replaced the
    // location, then lets it lay itself out and takes its shot (named after the object unless `shotName`
    // says otherwise); the solving helper goes on from there.
    testing::AssertionResult enterMinigame(const std::string& object, const std::string& shotName = std::string());
    // Clicks the sign into a location whose first visit opens the books: each book that opens is looked
    // at and shut with its close button, until the location takes input.
    testing::AssertionResult enterClosingBooks(const std::string& sign, const std::string& location);
    // The HUD's plant-book button: the book opened, looked at and shut with its close button.
    testing::AssertionResult lookIntoThePlantBook();
    // Walks to the location by its signs; a step of its own in the failure.
    testing::AssertionResult walk(const std::string& location);

    // The game's queries of the finished minigames, "isMinigameFinished" + each minigame's name and the
    // reveal-spirits mode's, asked through a script as the game runs one: every one answers true.
    testing::AssertionResult everyMinigameAnswersFinished();
    // The credits that the end of the game shows, watched to their end; the main menu after them offers
    // no continue, and its start asks to play again.
    testing::AssertionResult watchCreditsToPlayAgain();
    // After the game was shut down: the player store holds the profile and no saved game, parses, and
    // no temporary file of a save is left beside it.
    testing::AssertionResult storeHoldsNoProgress() const;

    // Each named script function called with no arguments through a script run as the game runs one;
    // its answers as text ("true", "false", "nil", a number), in order.
    std::vector<std::string> scriptAnswers(const std::vector<std::string>& functions);

    // The names of the files in the game's per-user folder.
    std::vector<std::string> userFiles() const;

    // The open hidden-object round's slots, each as its item and the count of its pieces left
    // ("vase 2"); empty without a round on show.
    std::vector<std::string> hobPiecesLeft() const;

    // Whether the square's stall, on show, still emits sparks.
    bool stallSparks() const;

    // Whether the player carries the inventory object.
    testing::AssertionResult carries(const std::string& item) const;
    // The cemetery gate's blocks, each as the position of the letter it shows.
    std::vector<std::uint32_t> gateLetters() const;

    // The name of the location on show; "" without one.
    std::string shownLocation() const;
    // The object of that name in the location on show, as its record keeps it; null without one.
    const Gamecore::Object* shownObject(const std::string& name) const;

private:
    std::string shotsFolder;
    unsigned shots = 0;
};
