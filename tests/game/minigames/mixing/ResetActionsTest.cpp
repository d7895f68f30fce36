/*
 * Checks the two reset cutscene actions against MixingEventLog, which records the name of each
 * event the actions post. ResetRound must post "reset" at once and report finishing in the same
 * call, unless handling that event destroys the action. EndReset queues "reset complete" until the
 * machine flushes deferred events, and it never reports finishing. createResetAction must accept
 * only the whole tags reset_round and end_reset.
 */
#include "game/minigames/mixing/ResetActions.h"

#include "MixingEventLog.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using SpellmixingStates::ResetActions::EndReset;
using SpellmixingStates::ResetActions::ResetRound;

// Counts onActionFinished calls, so a test can tell whether an action reported finishing and how
// many times.
struct FinishCounter : CutsceneActionCallback
{
    void onActionFinished(CutsceneAction&) override { ++count; }
    int count = 0;
};

}

TEST(MixingResetActions, ResetRoundResetsAtOnceAndFinishes)
{
    MixingEventLog machine;
    ResetRound action(&machine);
    FinishCounter listener;
    action.start(&listener);
    EXPECT_EQ(machine.events, (std::vector<std::string>{"reset"}));
    EXPECT_EQ(listener.count, 1);
    EXPECT_FALSE(action.isRunning());
}

TEST(MixingResetActions, ResetRoundDoesNotFinishWhenItsOwnerEndedMeanwhile)
{
    MixingEventLog machine;
    std::unique_ptr<ResetRound> action(new ResetRound(&machine));
    FinishCounter listener;
    // The reset state handling the event leaves, and its actions go with it.
    machine.react = [&action](const std::string&) { action.reset(); };
    // The lambda destroys the action inside its own start call, so start must return without
    // calling the listener afterwards.
    action->start(&listener);
    EXPECT_FALSE(action);
    EXPECT_EQ(listener.count, 0);
}

TEST(MixingResetActions, EndResetPostsTheEndForTheNextDeliveryAndNeverFinishes)
{
    MixingEventLog machine;
    EndReset action(&machine);
    FinishCounter listener;
    action.start(&listener);
    // An empty log before the flush shows the end was queued as a deferred event and not processed
    // inside start.
    EXPECT_TRUE(machine.events.empty());
    machine.flushDeferredEvents();
    EXPECT_EQ(machine.events, (std::vector<std::string>{"reset complete"}));
    EXPECT_TRUE(action.isRunning());
    EXPECT_EQ(listener.count, 0);
}

TEST(MixingResetActions, TheFactoryTakesExactlyItsTwoTags)
{
    TiXmlDocument document;
    // Two accepted tags, one unrelated tag and one that begins with reset_round: the last shows
    // that the factory matches whole names, not prefixes.
    document.Parse("<list><reset_round/><end_reset/><end/><reset_round_x/></list>");
    const TiXmlElement* element = document.RootElement()->FirstChildElement();
    std::vector<bool> taken;
    for (; element; element = element->NextSiblingElement())
    {
        const TiXmlElement* followUps = nullptr;
        const bool built = static_cast<bool>(createResetAction(element, "/x.xml", nullptr, followUps));
        taken.push_back(built);
        if (built)
        {
            // When an action is built, the follow-up pointer is set to the element that was passed
            // in.
            EXPECT_EQ(followUps, element);
        }
    }
    EXPECT_EQ(taken, (std::vector<bool>{true, true, false, false}));
}
