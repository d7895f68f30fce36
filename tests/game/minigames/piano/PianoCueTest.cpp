#include "PianoRig.h"

#include "engine/core/StringBase.h"

#include <gtest/gtest.h>

#include <string>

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
