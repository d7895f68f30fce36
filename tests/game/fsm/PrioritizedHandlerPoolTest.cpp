/*
 * Checks the order in which a PrioritizedHandlerPool asks its handlers during run(). Each handler
 * built by makePrioritizedHandler has a priority, an owning StateLiveness, a handle callback that
 * returns whether it accepts, and optionally a skip callback. The tests record every call in a
 * shared log and compare the log with the expected order. They also check that run() leaves the
 * pool empty, that handlers of a destroyed owner are passed over, and that handlers added during a
 * walk are dropped.
 */
#include "game/fsm/PrioritizedHandlerPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// One handler to register; accepts is the value its handle callback returns.
struct Registration
{
    std::string name;
    int priority;
    bool accepts;
};

// One table case; expected is the whole log in the order the calls happen.
struct Case
{
    const char* what;
    std::vector<Registration> registrations;
    std::vector<std::string> expected;
};

// Each handler logs "handle <name>" and returns accepts, and its skip callback logs "skipped
// <name>". The registration is copied into both lambdas, while log is captured by reference and so
// must outlive run().
void registerAll(PrioritizedHandlerPool& pool, const StateLiveness& owner,
                 const std::vector<Registration>& registrations, std::vector<std::string>& log)
{
    for (const Registration& r : registrations)
        pool.add(makePrioritizedHandler(
            r.priority, owner,
            [&log, r] { log.push_back("handle " + r.name); return r.accepts; },
            [&log, r] { log.push_back("skipped " + r.name); }));
}
}

TEST(PrioritizedHandlerPool, AsksInPriorityOrderUntilOneAccepts)
{
    // In the second case hud (4) is asked first, then scene-a, because it was registered before
    // scene-b at the same priority 6. Scene-b accepts, so scene-c is skipped.
    const Case cases[] = {
        {"dialog (2) before HUD (4); HUD is skipped",
         {{"hud", 4, true}, {"dialog", 2, true}},
         {"handle dialog", "skipped hud"}},
        {"equal priorities keep registration order",
         {{"scene-a", 6, false}, {"hud", 4, false}, {"scene-b", 6, true}, {"scene-c", 6, true}},
         {"handle hud", "handle scene-a", "handle scene-b", "skipped scene-c"}},
        {"nobody accepts: everyone is asked, nobody is skipped",
         {{"book", 3, false}, {"cutscene", 0, false}},
         {"handle cutscene", "handle book"}},
        {"negative priorities come first",
         {{"late", 1, true}, {"early", -1, false}},
         {"handle early", "handle late"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A fresh pool and owner for each case, so no handler carries over between cases.
        PrioritizedHandlerPool pool;
        StateLiveness owner;
        std::vector<std::string> log;
        registerAll(pool, owner, c.registrations, log);
        pool.run();
        EXPECT_EQ(log, c.expected);
        // run() empties the pool whether or not a handler accepted.
        EXPECT_EQ(pool.size(), 0u);
    }
}

TEST(PrioritizedHandlerPool, HandlersOfADestroyedStateAreNeitherAskedNorSkipped)
{
    PrioritizedHandlerPool pool;
    std::vector<std::string> log;
    StateLiveness dialog;
    // Held by unique_ptr so the dialog's handler can destroy the HUD's liveness while the walk is
    // running.
    auto hud = std::make_unique<StateLiveness>();
    auto scene = std::make_unique<StateLiveness>();

    // The dialog's handler changes the screen, which destroys the HUD and the scene.
    pool.add(makePrioritizedHandler(2, dialog, [&] {
        log.push_back("handle dialog");
        hud.reset();
        return false;
    }));
    pool.add(makePrioritizedHandler(4, *hud, [&] { log.push_back("handle hud"); return true; }));
    pool.add(makePrioritizedHandler(6, *scene, [&] { log.push_back("handle scene"); return true; }));
    pool.run();

    // The HUD's handler is neither asked nor skipped, and the scene (6) is asked because the
    // dialog returned false.
    EXPECT_EQ(log, (std::vector<std::string>{"handle dialog", "handle scene"}));
}

TEST(PrioritizedHandlerPool, HandlersRegisteredDuringTheWalkDoNotSurviveIntoTheNextInput)
{
    PrioritizedHandlerPool pool;
    StateLiveness owner;
    std::vector<std::string> log;
    pool.add(makePrioritizedHandler(1, owner, [&] {
        // The inner handler's priority 0 is ahead of the running handler's 1, yet it is not asked
        // in this walk.
        pool.add(makePrioritizedHandler(0, owner, [&] { log.push_back("late"); return true; }));
        return false;
    }));
    pool.run();
    // The handler added during the walk is gone as well.
    EXPECT_EQ(pool.size(), 0u);
    pool.run();
    // The second run has nothing to ask.
    EXPECT_TRUE(log.empty());
}
