#include "PianoRig.h"

#include "engine/core/StringBase.h"
#include "game/screens/Hint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The sample's own piano, its configuration and scripts unchanged.
class SamplePianoTest : public PianoTest
{
protected:
    SamplePianoTest()
    {
        folders = GameDriver::sampleTree();
        folders.push_back(MW_TEST_DATA_DIR "/game/piano/sample");
    }
};
}

// Nothing sounds before the first key click or the wait: entering, the player is told that either plays
// the tune to repeat. The open piano tells it no more.
TEST_F(SamplePianoTest, EnteringTellsThatAKeyClickPlaysTheTuneToRepeatUntilTheLidIsOpen)
{
    Fsm& machine = playIntoHall();
    const std::string listen = stringBase ? stringBase->get(Name<StringBase>("puzzles/piano/hints/listen")) : "";
    ASSERT_FALSE(listen.empty());
    ASSERT_TRUE(enterPiano());
    EXPECT_TRUE(inner<Idle>());
    EXPECT_TRUE(game->heldSounds().empty());
    EXPECT_EQ(listen, machine.lastTextMessage());
    leave();

    record().solved = true;
    const std::string other = "another message";
    machine.showTextMessage(other);
    ASSERT_TRUE(enterPiano());
    EXPECT_EQ(other, machine.lastTextMessage()) << "the lid is open";
    leave();
}

// Without sound a repeated tune's sheet on the stand looks like the end: the piano says that another tune
// follows while it plays it, and only for a tune short of the last; the last one's word is the open lid.
TEST_F(SamplePianoTest, ARepeatedTuneShortOfTheLastSaysAnotherFollows)
{
    Fsm& machine = playIntoHall();
    const std::string next = stringBase ? stringBase->get(Name<StringBase>(FsmStates::MinigamePiano::nextTuneHint)) : "";
    const std::string opened = stringBase ? stringBase->get(Name<StringBase>(FsmStates::MinigamePiano::openedHint)) : "";
    ASSERT_FALSE(next.empty());
    ASSERT_FALSE(opened.empty());
    ASSERT_TRUE(enterPiano());
    ASSERT_EQ((std::vector<Gamecore::Minigames::Puzzles::Piano::Round>{{0, 2, 4}, {4, 2, 5, 7}}), record().rounds);
    clickKey(0);
    game->step();
    hearDemo({0, 2, 4});
    repeat({0, 2, 4});
    ASSERT_TRUE(inner<NotesAppearFx>());
    game->step();
    EXPECT_EQ(next, machine.lastTextMessage());
    ASSERT_TRUE(runUntilNotesShown());
    const FsmStates::GameplayScenario* scenario = FsmStates::GameplayScenario::live();
    ASSERT_TRUE(scenario);
    EXPECT_TRUE(scenario->getTextMessage().isShown()) << "still there as the next tune starts";
    EXPECT_EQ(next, machine.lastTextMessage());

    hearDemo({4, 2, 5, 7});
    repeat({4, 2, 5});
    machine.showTextMessage("another message");
    repeat({7});
    ASSERT_TRUE(inner<NotesAppearFx>());
    game->step();
    EXPECT_EQ("another message", machine.lastTextMessage()) << "the last tune has no tune after it";
    ASSERT_TRUE(runUntilNotesShown());
    hearDemo({0, 2, 4});
    hearDemo({4, 2, 5, 7});
    game->step(2);
    EXPECT_TRUE(record().solved);
    EXPECT_EQ(opened, machine.lastTextMessage());
    leave();
}
