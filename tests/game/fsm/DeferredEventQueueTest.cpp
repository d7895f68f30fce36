/*
 * Tests the machine's deferred-event queue. postDeferredEvent only stores an event, and
 * flushDeferredEvents delivers the stored events in the order they were deferred. An event
 * deferred during a flush waits for the next flush. The reaction of the single Idle state to Note
 * logs the tag and, depending on its prefix, defers or posts a follow-up, so the log shows the
 * order of delivery. The use count of a shared payload shows when the kept copy of an event is
 * released. Two more tests check the defaults of the ShowTextMessage and TallyhookExitLevel
 * payloads.
 */
#include "TestMachine.h"

#include "game/fsm/FsmEvents.h"

#include <boost/mpl/list.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/simple_state.hpp>

#include <gtest/gtest.h>

#include <memory>

namespace sc = boost::statechart;

namespace
{
struct Idle;
using Machine = TestMachine<Idle>;

// Logs its tag when it is processed; a "defer:" or "post:" prefix makes the reaction defer or post a
// further event with the rest of the tag.
struct Note : sc::event<Note>
{
    explicit Note(std::string tag, std::shared_ptr<std::string> payload = nullptr)
        : tag(std::move(tag)), payload(std::move(payload))
    {
    }
    std::string tag;
    std::shared_ptr<std::string> payload;
};

struct Idle : sc::simple_state<Idle, Machine>
{
    typedef sc::custom_reaction<Note> reactions;

    sc::result react(const Note& note)
    {
        Machine& machine = outermost_context();
        machine.log.push_back(note.tag);
        const std::string& tag = note.tag;
        // rfind with position 0 is a starts-with test. substr(6) drops "defer:" and substr(5)
        // drops "post:".
        if (tag.rfind("defer:", 0) == 0)
            machine.postDeferredEvent(Note(tag.substr(6)));
        else if (tag.rfind("post:", 0) == 0)
            post_event(Note(tag.substr(5)));
        return discard_event();
    }
};

class DeferredEvents : public ::testing::Test
{
protected:
    // The machine is initiated so Idle is active before any event arrives.
    void SetUp() override { machine.initiate(); }
    Machine machine;
};
}

// Traced: the first flush logs all three tags. The "from-delivery" note deferred during that flush
// appears only at the second flush, and the third and fourth flushes find nothing.
TEST_F(DeferredEvents, AreDeliveredInDeferralOrderAtTheNextDeliveryOnly)
{
    machine.postDeferredEvent(Note("first"));
    machine.postDeferredEvent(Note("defer:from-delivery"));
    machine.postDeferredEvent(Note("third"));
    EXPECT_TRUE(machine.log.empty()) << "deferring runs nothing";

    machine.flushDeferredEvents();
    EXPECT_EQ(machine.log, (std::vector<std::string>{"first", "defer:from-delivery", "third"}));

    machine.log.clear();
    machine.flushDeferredEvents();
    EXPECT_EQ(machine.log, (std::vector<std::string>{"from-delivery"}));

    machine.log.clear();
    machine.flushDeferredEvents();
    machine.flushDeferredEvents();
    EXPECT_TRUE(machine.log.empty());
}

TEST_F(DeferredEvents, PostedEventRunsBeforeTheImmediateCallReturns)
{
    machine.processEvent(Note("post:posted"));
    machine.log.push_back("returned");
    // The posted follow-up is processed inside processEvent, before the call returns.
    EXPECT_EQ(machine.log, (std::vector<std::string>{"post:posted", "posted", "returned"}));
}

TEST_F(DeferredEvents, ReactionsOfOneDeferredEventFinishBeforeTheNext)
{
    machine.postDeferredEvent(Note("post:posted-by-first"));
    machine.postDeferredEvent(Note("second"));
    machine.flushDeferredEvents();
    // The event posted while the first deferred note is handled runs before the second deferred
    // note.
    EXPECT_EQ(machine.log, (std::vector<std::string>{"post:posted-by-first", "posted-by-first", "second"}));
}

TEST_F(DeferredEvents, KeptCopyIsReleasedAfterDelivery)
{
    auto text = std::make_shared<std::string>(100000, 'x');
    machine.postDeferredEvent(Note("long", text));
    // The two owners are the test's own pointer and the copy of the event held in the queue.
    EXPECT_EQ(text.use_count(), 2) << "the deferred copy shares the text until it is delivered";
    machine.flushDeferredEvents();
    EXPECT_EQ(text.use_count(), 1);
}

TEST(DeferredEventsAtShutdown, UndeliveredEventsAreDestroyedWithTheMachine)
{
    auto text = std::make_shared<std::string>("never delivered");
    {
        Machine machine;
        machine.initiate();
        machine.postDeferredEvent(Note("lost", text));
    }
    // Leaving the block destroys the machine with the event still queued, which releases its
    // payload.
    EXPECT_EQ(text.use_count(), 1);
}

TEST(FsmEventPayloads, ShowTextMessageKeepsAnOptionalDuration)
{
    FsmEvents::ShowTextMessage forever("text/key");
    FsmEvents::ShowTextMessage timed("text/key", 2.5);
    // Without a seconds argument the message has no duration.
    EXPECT_FALSE(forever.seconds);
    ASSERT_TRUE(timed.seconds);
    EXPECT_DOUBLE_EQ(*timed.seconds, 2.5);
}

TEST(FsmEventPayloads, ExitLevelWithoutReasonMeansLeftByThePlayer)
{
    FsmEvents::TallyhookExitLevel left(L"hob_kitchen", L"hob", 12.0);
    FsmEvents::TallyhookExitLevel won(L"hob_kitchen", L"hob", 12.0, 0);
    // When the reason argument is omitted it is 2, the player-left value. An explicit 0 is kept as
    // given.
    EXPECT_EQ(left.reason, 2);
    EXPECT_EQ(won.reason, 0);
}
