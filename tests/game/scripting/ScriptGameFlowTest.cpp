/*
 * Drives a started game into the village square and runs script functions there, checking the
 * events they defer on the game's state machine and the changes they make to zones and locations.
 * ScriptGameFlow adds the script_flow data folder, runs text as a script of the square's folder so
 * relative names resolve there, and reads the deferred events of one type without delivering them.
 * Each test begins with playIntoSquare; later checks compare the pending events against what the
 * scripts asked for.
 */
#include "game/screens/location/LocationRig.h"

#include "game/data/Inventory.h"
#include "game/fsm/FsmEvents.h"
#include "game/screens/dialog/DialogOpen.h"
#include "game/scripting/ScriptCalls.h"
#include "game/scripting/ScriptTargets.h"
#include "game/screens/HudEvents.h"

#include <boost/statechart/event_base.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{
// The square of the sample village, where the scripts run as a location's script at
// "/locations/village/square/flow" would.
class ScriptGameFlow : public LocationScreenTest
{
protected:
    ScriptGameFlow() { folders.push_back(MW_TEST_DATA_DIR "/game/script_flow"); }

    // The script path gives relative names their folder: 'after_intro' becomes
    // "/locations/village/square/after_intro".
    static void run(const std::string& text) { runScriptString(text, "/locations/village/square/flow"); }

    template <class E>
    std::vector<E> pending() const
    {
        // Returns the deferred events of type E that are still waiting, so tests see what a script
        // asked for before the machine acts on it.
        return game->machine().pendingDeferredEvents<E>();
    }
};

// Pairs the Lua name "gotoMinigame" + N with a counter of the pending GotoMinigameN events.
#define STARTER(N) {"gotoMinigame" #N, [](const Fsm& m) { return m.pendingDeferredEvents<FsmEvents::GotoMinigame##N>().size(); }}
}

TEST_F(ScriptGameFlow, EachMinigameStarterDefersItsOwnEvent)
{
    struct Case
    {
        const char* function;
        std::function<std::size_t(const Fsm&)> count;
    };
    const Case cases[] = {
        STARTER(BanishSpirits), STARTER(GraveyardGrease), STARTER(SpiritRevealingMixture), STARTER(AconiteAntidote),
        STARTER(VoodooDoll),    STARTER(WindowCleaning),  STARTER(HexBones),              STARTER(OuijiBoard),
        STARTER(Piano),         STARTER(DoveCote),        STARTER(Rats),                  STARTER(CellarDoors),
        STARTER(SortApothecaryItems), STARTER(SpiritLock), STARTER(BlockedWell),          STARTER(Sail),
        STARTER(Leeches),       STARTER(CemeteryGate),    STARTER(VoodooCircle),          STARTER(SkullsObey),
    };
    Fsm& machine = playIntoSquare();
    // Each call adds its own event and no other; nothing is delivered meanwhile.
    const std::size_t count = sizeof(cases) / sizeof(cases[0]);
    // After the i-th call, counters 0 to i read 1 and the rest 0: each call adds one event of its
    // own type and none is delivered in between.
    for (std::size_t i = 0; i < count; ++i)
    {
        run(std::string(cases[i].function) + "()");
        for (std::size_t j = 0; j < count; ++j)
            EXPECT_EQ(cases[j].count(machine), j <= i ? 1u : 0u) << cases[i].function << ", " << cases[j].function;
    }
}

TEST_F(ScriptGameFlow, TheFlowFunctionsSendTheirEventsWithTheirPayloads)
{
    Fsm& machine = playIntoSquare();
    const std::uint32_t village = key("village");

    // Each call sends its own event with the zone and location parts hashed separately.
    run("gotoLocation('village.apothecary') gotoLocation('village.well')");
    const std::vector<FsmEvents::GotoLocation> locations = pending<FsmEvents::GotoLocation>();
    ASSERT_EQ(locations.size(), 2u);
    EXPECT_EQ(locations[0].zone, village);
    EXPECT_EQ(locations[0].location, key("apothecary"));
    EXPECT_EQ(locations[1].location, key("well"));

    run("gotoInSet('village.apothecary_shelf') gotoCarriage() exitMinigame() endGame()");
    ASSERT_EQ(pending<FsmEvents::GotoInSet>().size(), 1u);
    EXPECT_EQ(pending<FsmEvents::GotoInSet>()[0].location, key("apothecary_shelf"));
    EXPECT_EQ(pending<FsmEvents::GotoCarriage>().size(), 1u);
    EXPECT_EQ(pending<FsmEvents::ExitMinigame>().size(), 1u);
    EXPECT_EQ(pending<FsmEvents::EndGame>().size(), 1u);

    // The second call passes 1 as the skippable flag, which is no boolean, so only the first event
    // is sent.
    run("gotoCutscene('intro', 'after_intro', true) gotoCutscene('intro', '/scripts/x', 1)");
    ASSERT_EQ(pending<FsmEvents::GotoCutscene>().size(), 1u) << "the flag must be a boolean";
    EXPECT_EQ(pending<FsmEvents::GotoCutscene>()[0].name, "intro");
    EXPECT_EQ(pending<FsmEvents::GotoCutscene>()[0].scriptPath, "/locations/village/square/after_intro");
    EXPECT_TRUE(pending<FsmEvents::GotoCutscene>()[0].skippable);

    // Truncated toward zero; what does not fit 32 signed bits sends nothing.
    run("setCurrentChapter(2.9) setCurrentChapter(-1.5) setCurrentChapter(0/0) setCurrentChapter(1e12) "
        "setCurrentChapter(-1/0)");
    std::vector<int> chapters;
    for (const FsmEvents::ChapterChanged& changed : pending<FsmEvents::ChapterChanged>())
        chapters.push_back(changed.chapter);
    EXPECT_EQ(chapters, (std::vector<int>{2, -1}));

    // Three strings at least, a known item; a boolean spirit is skipped, a number goes in as text.
    run("gotoRevealSpiritsMode('candle', 'ghosts') gotoRevealSpiritsMode('nothing', 'ghosts', 'a') "
        "gotoRevealSpiritsMode('candle', 'ghosts', 'grey_lady', true, 3)");
    const std::vector<FsmEvents::GotoRevealSpiritsMode> reveal = pending<FsmEvents::GotoRevealSpiritsMode>();
    ASSERT_EQ(reveal.size(), 1u);
    EXPECT_EQ(reveal[0].tool, Name<Gamecore::InventoryObject>("candle"));
    EXPECT_EQ(reveal[0].exitObject, "ghosts");
    ASSERT_NE(reveal[0].spirits, nullptr);
    EXPECT_EQ(*reveal[0].spirits, (std::vector<std::string>{"grey_lady", "3"}));

    // The hooks of the level tracking send nothing.
    run("tallyhookSnakeBitten() tallyhookGoodItemAction('x') tallyhookWrongItemAction()");
    // The count of location events stays at the 2 sent earlier.
    EXPECT_EQ(pending<FsmEvents::GotoLocation>().size(), 2u);
    (void)machine;
}

TEST_F(ScriptGameFlow, ZonesAndApplyAnywhereItemsChangeAtOnce)
{
    playIntoSquare();
    Gamecore::Zone* manor = gameData->findZone(key("manor"));
    ASSERT_NE(manor, nullptr);
    // Access changes on the zone record at once, without a deferred event.
    run("allowZoneAccess('manor')");
    EXPECT_TRUE(manor->accessible);
    // An unknown zone name is ignored.
    run("disallowZoneAccess('manor') allowZoneAccess('nowhere')");
    EXPECT_FALSE(manor->accessible);

    Gamecore::Location* square = record("village", "square");
    ASSERT_NE(square, nullptr);
    const Name<Gamecore::InventoryObject> candle("candle");
    // The second add for candle replaces the first script; an unknown item or location adds
    // nothing, so one entry remains.
    run("addAnywhereAppliable('village.square', 'candle', 'first') "
        "addAnywhereAppliable('village.square', 'candle', 'second') "
        "addAnywhereAppliable('village.square', 'no_such_item', 'first') "
        "addAnywhereAppliable('village.nowhere', 'candle', 'first')");
    EXPECT_EQ(square->anywhereAppliable.size(), 1u);
    EXPECT_EQ(square->getAnywhereAppliableScript(candle), "/locations/village/square/second");
    run("removeAnywhereAppliable('village.square', 'candle')");
    EXPECT_FALSE(square->isAnywhereAppliable(candle));
}

// While the game data is being built (its lookups not installed yet) these functions find nothing and
// change nothing, as every function that names a target.
TEST_F(ScriptGameFlow, ZoneAndItemFunctionsDoNothingBeforeTheGameDataIsInstalled)
{
    Fsm& machine = playIntoSquare();
    Gamecore::Zone* manor = gameData->findZone(key("manor"));
    Gamecore::Location* square = record("village", "square");
    ASSERT_NE(manor, nullptr);
    ASSERT_NE(square, nullptr);
    const Name<Gamecore::InventoryObject> candle("candle");
    run("addAnywhereAppliable('village.square', 'candle', 'first')");
    ASSERT_TRUE(square->isAnywhereAppliable(candle));
    const bool accessible = manor->accessible;
    ScriptTargets* installed = scriptTargets();
    ASSERT_NE(installed, nullptr);
    const std::size_t reveals = pending<FsmEvents::GotoRevealSpiritsMode>().size();
    const std::size_t hobs = pending<FsmEvents::GotoHob>().size();

    // Removing the targets makes every function that names a target find nothing.
    installScriptTargets(nullptr);
    run(std::string(accessible ? "disallowZoneAccess" : "allowZoneAccess") + "('manor') "
        "removeAnywhereAppliable('village.square', 'candle') "
        "addAnywhereAppliable('village.square', 'lard', 'second') "
        "gotoRevealSpiritsMode('candle', 'ghosts', 'grey_lady') "
        "gotoHob('/hobs/square/scene.xml', 'round1')");
    // Restored before the checks so the rest of the test sees the game's own lookups.
    installScriptTargets(installed);

    EXPECT_EQ(manor->accessible, accessible);
    EXPECT_TRUE(square->isAnywhereAppliable(candle));
    EXPECT_FALSE(square->isAnywhereAppliable(Name<Gamecore::InventoryObject>("lard")));
    EXPECT_EQ(pending<FsmEvents::GotoRevealSpiritsMode>().size(), reveals);
    EXPECT_EQ(pending<FsmEvents::GotoHob>().size(), hobs);
    (void)machine;
}

TEST_F(ScriptGameFlow, SkipMinigameAsksForAFullMeterOfAVisibleSkip)
{
    Fsm& machine = playIntoSquare();
    int requests = 0;
    // No screen of the square takes the request.
    machine.unconsumedEventListener = [&requests](const boost::statechart::event_base& event) {
        if (typeid(event) == typeid(FsmEvents::SkipPuzzleRequested))
            ++requests;
    };
    // The skip button is not shown.
    machine.skipMeterProgress = 1.0f;
    run("skipMinigame()");
    game->step();
    EXPECT_EQ(requests, 0);

    machine.processEvent(HudEvents::ActivateSkipPuzzleHud());
    // Just under full is not enough even with the button shown.
    machine.skipMeterProgress = 0.999f;
    run("skipMinigame()");
    game->step();
    EXPECT_EQ(requests, 0);

    machine.skipMeterProgress = 1.0f;
    run("skipMinigame()");
    // The request is queued, so only a later update, here far ahead in frames, delivers it.
    machine.processEvent(FsmEvents::Update(machine.frameNumber + 1000, 0.0));
    EXPECT_EQ(requests, 1) << "posted to the machine's queue";
}

TEST_F(ScriptGameFlow, AMessageAskedForAfterAMoveOpensFirst)
{
    Fsm& machine = playIntoSquare();
    // The script asks for a move and then for a message: the dialog opens while the square is
    // still shown and the move is still pending.
    machine.processEvent(FsmStates::Location::ExecuteScript("/scripts/goto_then_dialog"));
    EXPECT_NE(game->state<FsmStates::DialogStates::Open>(), nullptr);
    EXPECT_EQ(shown(), "square");
    EXPECT_EQ(pending<FsmEvents::GotoLocation>().size(), 1u);
}
