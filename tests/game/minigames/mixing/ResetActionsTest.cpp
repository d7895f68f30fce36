#include "game/minigames/mixing/ResetActions.h"

#include "game/fsm/FsmBase.h"
#include "game/minigames/mixing/SpellmixingEvents.h"

#include <boost/statechart/event_base.hpp>
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{
using SpellmixingStates::ResetActions::EndReset;
using SpellmixingStates::ResetActions::ResetRound;

// A machine that notes the events it processes and runs a reaction on each.
struct NotingMachine : FsmBase
{
    void processEvent(const boost::statechart::event_base& event) override
    {
        const std::string name = typeid(event).name();
        events.push_back(name);
        if (react)
            react(name);
    }
    std::vector<std::string> events;
    std::function<void(const std::string&)> react;
};

struct FinishCounter : CutsceneActionCallback
{
    void onActionFinished(CutsceneAction&) override { ++count; }
    int count = 0;
};

const std::string resetCurrentRound = typeid(SpellmixingEvents::ResetCurrentRound).name();
const std::string resetComplete = typeid(SpellmixingEvents::ResetComplete).name();
}

TEST(MixingResetActions, ResetRoundResetsAtOnceAndFinishes)
{
    NotingMachine machine;
    ResetRound action(&machine);
    FinishCounter listener;
    action.start(&listener);
    EXPECT_EQ(machine.events, (std::vector<std::string>{resetCurrentRound}));
    EXPECT_EQ(listener.count, 1);
    EXPECT_FALSE(action.isRunning());
}

TEST(MixingResetActions, ResetRoundDoesNotFinishWhenItsOwnerEndedMeanwhile)
{
    NotingMachine machine;
    std::unique_ptr<ResetRound> action(new ResetRound(&machine));
    FinishCounter listener;
    // The reset state handling the event leaves, and its actions go with it.
    machine.react = [&action](const std::string&) { action.reset(); };
    action->start(&listener);
    EXPECT_FALSE(action);
    EXPECT_EQ(listener.count, 0);
}

TEST(MixingResetActions, EndResetPostsTheEndForTheNextDeliveryAndNeverFinishes)
{
    NotingMachine machine;
    EndReset action(&machine);
    FinishCounter listener;
    action.start(&listener);
    EXPECT_TRUE(machine.events.empty());
    machine.flushDeferredEvents();
    EXPECT_EQ(machine.events, (std::vector<std::string>{resetComplete}));
    EXPECT_TRUE(action.isRunning());
    EXPECT_EQ(listener.count, 0);
}

TEST(MixingResetActions, TheFactoryTakesExactlyItsTwoTags)
{
    TiXmlDocument document;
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
            EXPECT_EQ(followUps, element);
        }
    }
    EXPECT_EQ(taken, (std::vector<bool>{true, true, false, false}));
}
