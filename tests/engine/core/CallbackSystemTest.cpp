/*
 * Checks the contract of CallbackSystem, a list of listener hooks: call order, arguments, and what
 * happens when listeners are deleted, added or re-entered while the list is walked. Listener
 * writes every notify and its own destruction into a shared log, and its onNotify hook lets a test
 * act in the middle of a walk. Each expectation is therefore the exact order of calls and deaths.
 * hookCount also counts hooks left behind by dead listeners, while listenerCount counts only live
 * ones.
 */
#include "engine/core/CallbackSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A listener interface with the argument shapes the engine's lists use.
class Listener : public Callback<Listener>
{
public:
    Listener(std::vector<std::string>& log, std::string id) : log(log), id(std::move(id)) {}
    // Logs "~id" so that tests can see exactly when, within a walk, the listener died.
    ~Listener() override { log.push_back("~" + id); }

    void notify(int value, bool flag)
    {
        log.push_back(id + ":" + std::to_string(value) + (flag ? "+" : "-"));
        // Runs after logging, so a listener deleted here has already written its line.
        if (onNotify)
            onNotify();
    }

    std::vector<std::string>& log;
    std::string id;
    std::function<void()> onNotify;
};

typedef CallbackSystem<Listener> Listeners;
typedef std::vector<std::string> Log;
} // namespace

TEST(CallbackSystem, CallsListenersInConnectionOrderWithTheArguments)
{
    Log log;
    Listener a(log, "a"), b(log, "b");
    Listeners list;
    list.connect(&b);
    list.connect(&a);

    // Both call forms pass the same arguments to every listener in connection order, b before a.
    list.call2Bool(&Listener::notify, 7, true);
    list.call0([](Listener& l) { l.notify(1, false); });

    EXPECT_EQ(log, (Log{"b:7+", "a:7+", "b:1-", "a:1-"}));
}

TEST(CallbackSystem, AListenerDeletedDuringAWalkIsSkippedAndItsHookFreed)
{
    Log log;
    Listeners list;
    auto doomed = std::make_unique<Listener>(log, "doomed");
    Listener killer(log, "killer"), last(log, "last");
    // killer deletes doomed mid-walk. The walk must skip the dead hook and drop it, leaving two
    // hooks.
    killer.onNotify = [&] { doomed.reset(); };
    list.connect(&killer);
    list.connect(doomed.get());
    list.connect(&last);

    list.call(&Listener::notify, 1, true);
    EXPECT_EQ(log, (Log{"killer:1+", "~doomed", "last:1+"}));
    EXPECT_EQ(list.hookCount(), 2u);
}

// A list that is never walked, as the device's lost and reset notices mostly are, while listeners come
// and go all the time: the hooks they leave behind do not pile up.
TEST(CallbackSystem, DeadHooksOfAListNeverWalkedAreFreedAsListenersJoin)
{
    Log log;
    Listeners list;
    Listener first(log, "first");
    list.connect(&first);
    std::vector<std::unique_ptr<Listener>> kept;
    // Each of the 5000 listeners dies at the end of its iteration. Every hundredth one (i = 0,
    // 100, …, 4900) is kept and connected a second time, which gives 50 kept listeners with two
    // hooks each.
    for (int i = 0; i < 5000; ++i)
    {
        auto passing = std::make_unique<Listener>(log, "p");
        list.connect(passing.get());
        if (i % 100 == 0)
        {
            kept.push_back(std::move(passing));
            list.connect(kept.back().get(), false);
        }
    }
    // 1 + 2 × 50 = 101 live hooks. Fewer than 400 hooks in all shows that dead ones were freed
    // while connecting, with no walk at all.
    EXPECT_EQ(list.listenerCount(), 1u + 2u * kept.size());
    EXPECT_LT(list.hookCount(), 400u);

    log.clear();
    list.call(&Listener::notify, 2, false);
    // The walk calls each live hook once, so each kept listener logs twice.
    ASSERT_EQ(log.size(), 1u + 2u * kept.size());
    EXPECT_EQ(log.front(), "first:2-");
}

TEST(CallbackSystem, AListenerMayDeleteItselfFromInsideItsCall)
{
    Log log;
    Listeners list;
    Listener* self = new Listener(log, "self");
    Listener other(log, "other");
    // The listener deletes itself from inside notify. The walk goes on to other, and the second
    // walk reaches only other.
    self->onNotify = [self] { delete self; };
    list.connect(self);
    list.connect(&other);

    list.call(&Listener::notify, 1, true);
    list.call(&Listener::notify, 2, true);
    EXPECT_EQ(log, (Log{"self:1+", "~self", "other:1+", "other:2+"}));
    EXPECT_EQ(list.hookCount(), 1u);
}

TEST(CallbackSystem, AListenerConnectedDuringAWalkIsCalledInIt)
{
    Log log;
    Listeners list;
    Listener first(log, "first"), joiner(log, "joiner");
    bool joined = false;
    // Connects joiner once, during the first call. The same walk must then reach it.
    first.onNotify = [&] {
        if (!joined)
            list.connect(&joiner);
        joined = true;
    };
    list.connect(&first);

    list.call(&Listener::notify, 3, false);
    EXPECT_EQ(log, (Log{"first:3-", "joiner:3-"}));
}

TEST(CallbackSystem, ANestedWalkOverADeadHookIsSafe)
{
    Log log;
    Listeners list;
    auto doomed = std::make_unique<Listener>(log, "doomed");
    Listener outer(log, "outer"), tail(log, "tail");
    list.connect(doomed.get());
    list.connect(&outer);
    list.connect(&tail);
    int depth = 0;
    // In the outer walk, outer deletes doomed, which has already been called, and starts a nested
    // walk. That walk skips the dead hook, calls outer again (which returns at once) and then
    // tail. The outer walk then resumes with tail.
    outer.onNotify = [&] {
        if (depth++ > 0)
            return;
        doomed.reset();
        list.call(&Listener::notify, 2, false);
    };

    list.call(&Listener::notify, 1, true);
    EXPECT_EQ(log, (Log{"doomed:1+", "outer:1+", "~doomed", "outer:2-", "tail:2-", "tail:1+"}));
    list.call(&Listener::notify, 3, true);
    // After a walk with no nesting, the dead hook is gone, leaving the hooks of outer and tail.
    EXPECT_EQ(list.hookCount(), 2u);
}

TEST(CallbackSystem, OwningHooksKeepTheListenerUntilTheLastListGoes)
{
    Log log;
    auto first = std::make_unique<Listeners>();
    auto second = std::make_unique<Listeners>();
    Listener* owned = new Listener(log, "owned");
    // Both lists own the listener, so it outlives the first list and dies only with the second.
    first->connect(owned, true);
    second->connect(owned, true);

    first.reset();
    EXPECT_TRUE(log.empty());
    second->call(&Listener::notify, 1, true);
    second.reset();
    EXPECT_EQ(log, (Log{"owned:1+", "~owned"}));
}

TEST(CallbackSystem, ListAndListenerMayDieInEitherOrder)
{
    Log log;
    {
        auto list = std::make_unique<Listeners>();
        Listener plain(log, "plain");
        list->connect(&plain);
        list.reset();
        // The listener's own hook list is empty again; destroying it touches nothing of the list.
    }
    {
        Listeners list;
        auto listener = std::make_unique<Listener>(log, "early");
        // Connected twice and then destroyed: both hooks stay counted although no listener
        // remains.
        list.connect(listener.get());
        list.connect(listener.get());
        listener.reset();
        EXPECT_EQ(list.listenerCount(), 0u);
        EXPECT_EQ(list.hookCount(), 2u);
    }
    EXPECT_EQ(log, (Log{"~plain", "~early"}));
}
