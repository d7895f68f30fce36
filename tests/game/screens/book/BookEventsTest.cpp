/*
 * Drives the book state machine through the game's frame loop to check delayed openings from the
 * closed state and the events that leave that state unchanged. Frames last a quarter second, so
 * delays count down in exact steps.
 */
#include "BookRig.h"

#include <gtest/gtest.h>

namespace
{
class BookEvents_ : public BookScreenTest
{
protected:
    // Frames of a quarter second: delays add up exactly.
    void quarterSecondFrames() { game->frameTime = 0.25; }
};

TEST_F(BookEvents_, ADelayedOpeningOpensInTheFrameItsTimeIsUp)
{
    playIntoSquare();
    quarterSecondFrames();
    openSpellBook(boost::none, 2.0);
    ASSERT_NE(closed(), nullptr);
    // 2.0 less the delivering frame's 0.25 leaves 1.75; six more frames leave 0.25, and the eighth
    // opens the book.
    EXPECT_EQ(closed()->getSpellDelay(), 1.75) << "the frame that delivered it counts";
    for (int frame = 2; frame < 8; ++frame)
    {
        game->step();
        ASSERT_EQ(spellScreen(), nullptr) << frame;
    }
    EXPECT_EQ(closed()->getSpellDelay(), 0.25);
    game->step();
    EXPECT_NE(spellScreen(), nullptr) << "opened after the eighth frame's update";
    EXPECT_EQ(shownPage(), "instruction 0");
}

TEST_F(BookEvents_, ADelayedOpeningKeepsItsPageAndASecondDelayReplacesTheFirst)
{
    playIntoSquare();
    quarterSecondFrames();
    openSpellBook(2u, 2.0);
    // The page requested with the delay is kept, while the second request's 0.5 replaces the time
    // left rather than adding to it, and its own frame takes it to 0.25.
    EXPECT_EQ(FsmStates::BookStates::SpellBookOpen::requestPage.value_or(99u), 2u);
    openSpellBook(boost::none, 0.5);
    ASSERT_NE(closed(), nullptr);
    EXPECT_EQ(closed()->getSpellDelay(), 0.25);
    game->step();
    EXPECT_EQ(shownPage(), "spell 2");
    clickControl("close");

    // The plant book's delay counts the same way.
    plantBook().sections[0].enablePage(Name<Gamecore::PlantBookPage>("rue"));
    openPlantBook(0.5);
    ASSERT_NE(closed(), nullptr);
    EXPECT_EQ(closed()->getPlantDelay(), 0.25);
    EXPECT_EQ(plantScreen(), nullptr);
    game->step();
    EXPECT_NE(plantScreen(), nullptr);
}

TEST_F(BookEvents_, EnteringClosedAgainDropsAPendingDelay)
{
    playIntoSquare();
    quarterSecondFrames();
    plantBook().sections[0].enablePage(Name<Gamecore::PlantBookPage>("rue"));
    openSpellBook(boost::none, 1.0);
    openPlantBook();
    ASSERT_NE(plantScreen(), nullptr);
    clickControl("close");
    ASSERT_NE(closed(), nullptr);
    // Opening the plant book leaves the closed state, and coming back to it clears the spell
    // delay, so the eight frames after it never open the spell book.
    EXPECT_EQ(closed()->getSpellDelay(), 0.0);
    game->step(8);
    EXPECT_EQ(spellScreen(), nullptr);
}

TEST_F(BookEvents_, EmptyBooksAndClosingWhatIsShutChangeNothing)
{
    Fsm& machine = playIntoSquare();
    const auto* shut = closed();
    machine.processEvent(BookEvents::CloseSpellBook());
    machine.processEvent(BookEvents::ClosePlantBook());
    // Close events while closed, and openings with nothing to show, keep the same closed state
    // object.
    EXPECT_EQ(closed(), shut);
    openPlantBook();
    EXPECT_EQ(closed(), shut) << "no enabled plant page";
    spellBook().instructions.clear();
    spellBook().spells.clear();
    openSpellBook();
    EXPECT_EQ(closed(), shut);
}

TEST_F(BookEvents_, TheSpellBookBubbleIsShownOnlyWhileItIsDue)
{
    playIntoSquare();
    gameData->tutorialsEnabled = false;
    openSpellBook();
    ASSERT_NE(spellScreen(), nullptr);
    // Bubble 10 is recorded only when tutorials are on.
    EXPECT_EQ(gameData->shownTutorialBubbles.count(10u), 0u);
    clickControl("close");

    gameData->tutorialsEnabled = true;
    openSpellBook();
    ASSERT_NE(spellScreen(), nullptr);
    EXPECT_EQ(gameData->shownTutorialBubbles.count(10u), 1u);
}
}
