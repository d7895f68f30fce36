/*
 * Tests how a location hands play to a minigame and takes it back. TestMinigame is a minigame
 * state entered through Location::EventEnterMinigame. Its constructor logs "entry" and builds its
 * own scene, and its EventLeave reaction hands the static returnTarget back before moving to
 * Location. The tests check four things: the selection is cleared before entry, the zone, shown
 * place and host stored in returnTarget, what is drawn while the minigame is active, and which
 * place and back location show on return. Every real minigame's start event is checked the same
 * way. The fixture's destructor clears the static log and target, since statics outlive each test.
 */
#include "LocationRig.h"

#include "engine/render/TextureInst.h"
#include "engine/render/TextureMan.h"
#include "engine/scene/SceneGame.h"
#include "engine/scene/SceneObject2d.h"
#include "game/minigames/MinigameReturnTarget.h"
#include "game/minigames/RenderFromScene.h"
#include "game/minigames/aconite_antidote/MinigameAconiteAntidote.h"
#include "game/minigames/banish_spirits/MinigameBanishSpirits.h"
#include "game/minigames/blocked_well/MinigameBlockedWell.h"
#include "game/minigames/cellar_doors/MinigameCellarDoors.h"
#include "game/minigames/cemetery_gate/MinigameCemeteryGate.h"
#include "game/minigames/dove_cote/MinigameDoveCote.h"
#include "game/minigames/graveyard_grease/MinigameGraveyardGrease.h"
#include "game/minigames/hex_bones/MinigameHexBones.h"
#include "game/minigames/leeches/MinigameLeeches.h"
#include "game/minigames/ouiji_board/MinigameOuijiBoard.h"
#include "game/minigames/piano/MinigamePiano.h"
#include "game/minigames/rats/MinigameRats.h"
#include "game/minigames/sail/MinigameSail.h"
#include "game/minigames/skulls_obey/MinigameSkullsObey.h"
#include "game/minigames/sort_apothecary_items/MinigameSortApothecaryItems.h"
#include "game/minigames/spirit_lock/MinigameSpiritLock.h"
#include "game/minigames/spirit_revealing_mixture/MinigameSpiritRevealingMixture.h"
#include "game/minigames/voodoo_circle/MinigameVoodooCircle.h"
#include "game/minigames/voodoo_doll/MinigameVoodooDoll.h"
#include "game/minigames/window_cleaning/MinigameWindowCleaning.h"
#include "game/screens/Hint.h"
#include "game/screens/HudEvents.h"
#include "game/screens/dialog/DialogOpen.h"
#include "game/screens/book/Book.h"
#include "game/screens/location/LocationModes.h"

#include <boost/mpl/list.hpp>
#include <boost/optional/optional_io.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/state.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <typeinfo>

namespace
{
namespace sc = boost::statechart;

// The HUD event listener and TestMinigame's constructor both append here, so one vector records
// the order "clear selection" then "entry".
std::vector<std::string> entryLog;

// A minigame the game does not list: a scene with the note's picture at (100, 100), and a way back.
struct TestMinigame : sc::state<TestMinigame, FsmStates::GameplayScenario,
                                boost::mpl::list<FsmStates::RenderFromScene<TestMinigame, FsmEvents::RenderGame, 0>>>
{
    // A custom_reaction means this event reaches react() below, which chooses the transit itself.
    struct EventLeave : sc::event<EventLeave> {};
    typedef sc::custom_reaction<EventLeave> reactions;

    // Static, so a test can read what entry stored here while the state is active, and after it
    // has ended.
    static FsmStates::MinigameReturnTarget returnTarget;

    // Each entry logs itself and builds a fresh scene, replacing any earlier one held by this
    // state.
    explicit TestMinigame(my_context context) : my_base(context)
    {
        entryLog.push_back("entry");
        scene.reset(new SceneGame(*outermost_context().window, "test_minigame", true));
        SceneObject2d* note = SceneObject2d::create(scene.get(), Name<SceneNode>("note"));
        scene->getRoot()->addChild(note);
        // The note's texture, placed at (100, 100); the test samples the pixel at (128, 140),
        // which lies on it.
        note->setPicture(createTextureInst(textureMan->get("/locations/square/note")));
        note->setPosition(Math::Vector3(100.0f, 100.0f, 0.0f));
        // A zero-time update applies the node's picture and position before the first frame is
        // drawn.
        scene->update(0.0);
    }

    sc::result react(const EventLeave&)
    {
        // Handed over before transit<Location>, so the location being re-entered can find where to
        // come back to.
        returnTarget.handToLocation();
        return transit<FsmStates::Location>();
    }

    SceneGame& getScene() const { return *scene; }

    std::unique_ptr<SceneGame> scene;
};

// Out-of-class definition of the static target shared by all tests in this file.
FsmStates::MinigameReturnTarget TestMinigame::returnTarget;

class MinigameEntry : public LocationScreenTest
{
protected:
    // Clears both statics so one test's entry or target cannot satisfy the next test's
    // expectations.
    ~MinigameEntry() override
    {
        TestMinigame::returnTarget.clear();
        entryLog.clear();
    }

    static void enterTestMinigame(Fsm& machine)
    {
        // The event carries a pointer to the enterMinigame instantiation for TestMinigame, so the
        // location performs the entry itself.
        machine.processEvent(FsmStates::Location::EventEnterMinigame(&FsmStates::Location::enterMinigame<TestMinigame>));
    }

    // A null host means the minigame started from a plain location, so the target must have no
    // host; otherwise host names the location under the inset.
    static void expectTarget(const FsmStates::MinigameReturnTarget& target, const char* zone, const char* shown,
                             const char* host)
    {
        EXPECT_EQ(target.zone, boost::optional<std::uint32_t>(key(zone)));
        EXPECT_EQ(target.shown, boost::optional<std::uint32_t>(key(shown)));
        if (host)
            EXPECT_EQ(target.host, boost::optional<std::uint32_t>(key(host)));
        else
            EXPECT_FALSE(target.host);
    }
};
}

TEST_F(MinigameEntry, AMinigameFromALocationComesBackToItAndDrawsItsOwnScene)
{
    Fsm& machine = playIntoSquare();
    game->frameTime = 1.0;
    // Shown for longer than its minimum time.
    machine.showTextMessage("hello");
    // With frameTime at 1.0, two steps advance two seconds of game time.
    game->step(2);
    ASSERT_TRUE(game->state<FsmStates::GameplayScenario>()->getTextMessage().isShown());
    // Logs only ClearInventoryObjectSelection, to show the selection is cleared before
    // TestMinigame's constructor runs.
    machine.processedEventListener = [](const boost::statechart::event_base& event) {
        if (typeid(event) == typeid(HudEvents::ClearInventoryObjectSelection))
            entryLog.push_back("clear selection");
    };
    enterTestMinigame(machine);
    ASSERT_NE(game->state<TestMinigame>(), nullptr);
    // No location screen exists while the minigame is active.
    EXPECT_EQ(screen(), nullptr);
    EXPECT_EQ(entryLog, (std::vector<std::string>{"clear selection", "entry"}));
    // Entering the minigame also hides the text message.
    EXPECT_FALSE(game->state<FsmStates::GameplayScenario>()->getTextMessage().isShown());
    expectTarget(TestMinigame::returnTarget, "village", "square", nullptr);

    // Back to a normal frame length before drawing the minigame's frame.
    game->frameTime = 1.0 / 60.0;
    game->step();
    const ReadbackFrame frame = game->frame();
    EXPECT_EQ(DrawRig::rgb(frame.at(128, 140)), 0xF0EBD2u) << "the note's sheet of the minigame's scene";

    machine.processEvent(TestMinigame::EventLeave());
    EXPECT_EQ(shown(), "square");
    // Returning to a plain location leaves no back location behind.
    EXPECT_EQ(screen()->getBackLocation(), nullptr);
}

TEST_F(MinigameEntry, AMinigameFromAnInsetComesBackToTheInsetOverItsLocation)
{
    Fsm& machine = playIntoSquare();
    go("village", "apothecary");
    game->step();
    // Opens the shelf inset over the apothecary, so the minigame starts with both a shown place
    // and a host.
    machine.processEvent(FsmEvents::GotoInSet(key("village"), key("apothecary_shelf")));
    game->step();
    enterTestMinigame(machine);
    expectTarget(TestMinigame::returnTarget, "village", "apothecary_shelf", "apothecary");
    machine.processEvent(TestMinigame::EventLeave());
    EXPECT_EQ(shown(), "apothecary_shelf");
    ASSERT_NE(screen()->getBackLocation(), nullptr);
    EXPECT_EQ(screen()->getBackLocation()->name, "apothecary");

    // A later start from a plain location names no host.
    machine.processEvent(FsmEvents::CloseInset());
    EXPECT_EQ(shown(), "apothecary");
    game->step();
    enterTestMinigame(machine);
    expectTarget(TestMinigame::returnTarget, "village", "apothecary", nullptr);
    machine.processEvent(TestMinigame::EventLeave());
    EXPECT_EQ(shown(), "apothecary");
    EXPECT_EQ(screen()->getBackLocation(), nullptr);
}

TEST_F(MinigameEntry, EachStartEventEntersItsMinigameWithItsReturnTarget)
{
    struct Case
    {
        const char* name;
        std::function<void(Fsm&)> start;
        std::function<bool()> entered;
        FsmStates::MinigameReturnTarget* target;
    };
// Each case holds a name, a lambda firing that minigame's GotoMinigame event, a check that its
// state is active, and the address of that state's static returnTarget.
#define MINIGAME_CASE(N)                                                                                              \
    Case                                                                                                              \
    {                                                                                                                 \
        #N, [](Fsm& machine) { machine.processEvent(FsmEvents::GotoMinigame##N()); },                                \
            [this] { return game->state<FsmStates::Minigame##N>() != nullptr; }, &FsmStates::Minigame##N::returnTarget \
    }
    const Case cases[] = {
        MINIGAME_CASE(BanishSpirits),  MINIGAME_CASE(GraveyardGrease),     MINIGAME_CASE(SpiritRevealingMixture),
        MINIGAME_CASE(AconiteAntidote), MINIGAME_CASE(VoodooDoll),         MINIGAME_CASE(WindowCleaning),
        MINIGAME_CASE(HexBones),       MINIGAME_CASE(OuijiBoard),          MINIGAME_CASE(Piano),
        MINIGAME_CASE(DoveCote),       MINIGAME_CASE(Rats),                MINIGAME_CASE(CellarDoors),
        MINIGAME_CASE(SortApothecaryItems), MINIGAME_CASE(SpiritLock),     MINIGAME_CASE(BlockedWell),
        MINIGAME_CASE(Sail),           MINIGAME_CASE(Leeches),             MINIGAME_CASE(CemeteryGate),
        MINIGAME_CASE(VoodooCircle),   MINIGAME_CASE(SkullsObey),
    };
#undef MINIGAME_CASE
    Fsm& machine = playIntoSquare();
    // A placeholder has no way out but another zone's loading screen: the starts alternate between
    // the two zones.
    const char* const places[2][2] = {{"village", "square"}, {"manor", "hall"}};
    // Cases alternate between zones: even indexes start at village/square and odd ones at
    // manor/hall; for example, i = 3 (AconiteAntidote) starts from the manor's hall.
    for (std::size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const char* const* place = places[i % 2];
        // The first case starts where playIntoSquare left the player, so it travels nowhere.
        if (i > 0)
        {
            machine.processEvent(FsmEvents::GotoLocation(key(place[0]), key(place[1])));
            // Allows up to 600 steps for the other zone's loading screen to finish.
            ASSERT_TRUE(game->runUntil<FsmStates::Location>(600));
        }
        ASSERT_EQ(shown(), place[1]);
        c.start(machine);
        EXPECT_TRUE(c.entered());
        EXPECT_EQ(screen(), nullptr);
        expectTarget(*c.target, place[0], place[1], nullptr);
        // Cleared after each case because some minigames share one target; otherwise a stale
        // target could pass the next case's check.
        c.target->clear();
    }

    // The three simple potions share one target.
    EXPECT_EQ(&FsmStates::MinigameGraveyardGrease::returnTarget, &FsmStates::MinigameAconiteAntidote::returnTarget);
    EXPECT_EQ(&FsmStates::MinigameGraveyardGrease::returnTarget,
              &FsmStates::MinigameSpiritRevealingMixture::returnTarget);
    // BanishSpirits keeps a target of its own, apart from the shared potion target.
    EXPECT_NE(&FsmStates::MinigameGraveyardGrease::returnTarget, &FsmStates::MinigameBanishSpirits::returnTarget);
}

namespace
{
// The sample village played by clicks, as script/play shows it.
class SampleVillage : public MinigameEntry
{
protected:
    // Swaps the last data folder for the dialog test data, which supplies the village's signs,
    // note and items.
    SampleVillage() { folders.back() = MW_TEST_DATA_DIR "/game/dialog"; }
};
}

TEST_F(SampleVillage, ClicksWalkTheVillageReadTheNoteApplyAnItemAndPlayFromTheInset)
{
    Fsm& machine = playIntoSquare();
    ASSERT_EQ(shown(), "square");
    EXPECT_NE(game->state<FsmStates::LocationStates::Normal>(), nullptr) << "entered without a fade";
    EXPECT_FALSE(screen()->getBlackOverlay()->isEnabled());

    // The sign's "onLMouseUp" walks to the apothecary, whose shelf opens its inset; "back" leaves it.
    game->click(100, 458);
    game->step();
    ASSERT_EQ(shown(), "apothecary");
    // The first visit hands over the two books, which open one after the other.
    game->stepClosingBooks();
    ASSERT_NE(game->state<FsmStates::BookStates::Closed>(), nullptr);
    // The shelf opens the apothecary_shelf inset; the click at (272, 554) is its "back".
    game->click(800, 300);
    game->step();
    ASSERT_EQ(shown(), "apothecary_shelf");
    game->click(272, 554);
    game->step();
    ASSERT_EQ(shown(), "apothecary");

    // The note of the square: two pages, the first turning by itself; "ok" answers.
    go("village", "square");
    game->step();
    // Clicks the note; two steps let the dialog open.
    game->click(688, 366);
    game->step(2);
    const auto* dialog = game->state<FsmStates::DialogStates::Open>();
    ASSERT_NE(dialog, nullptr);
    game->clickOn(dialog->getGui(), "button_next");
    game->step();
    game->clickOn(dialog->getGui(), "button_ok");
    game->step();
    EXPECT_EQ(game->state<FsmStates::DialogStates::Open>(), nullptr);
    // Only the note's dialog was recorded, with its kind, its pages and the button that answered
    // it.
    ASSERT_EQ(game->dialogs().size(), 1u);
    const GameDriver::DialogRecord& note = game->dialogs()[0];
    EXPECT_EQ(note.kind, "message");
    ASSERT_EQ(note.pages.size(), 2u);
    // Each page is paired with a time: 4.0 for the page that turns by itself, 0.0 for the page
    // closed by "ok".
    EXPECT_EQ(note.pages[0].second, 4.0);
    EXPECT_EQ(note.pages[1].second, 0.0);
    EXPECT_EQ(note.result, "ok");

    // A carried object applied to the stall goes back to the strip.
    machine.processEvent(FsmEvents::InventoryObjectClicked(Name<Gamecore::InventoryObject>("candle")));
    // Clicking a carried object enters Apply mode; the click on the stall at (420, 280) then
    // returns to Normal.
    ASSERT_NE(game->state<FsmStates::LocationStates::Apply>(), nullptr);
    game->click(420, 280);
    EXPECT_NE(game->state<FsmStates::LocationStates::Normal>(), nullptr);
    const std::vector<std::string>& sounds = game->sounds();
    // The put-back sound shows the candle returned to the strip rather than being used.
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "sound/sfx/sfx_inv_item_put"), sounds.end());

    // A minigame started in the inset brings the player back into it.
    go("village", "apothecary");
    game->step();
    game->click(800, 300);
    game->step();
    ASSERT_EQ(shown(), "apothecary_shelf");
    // Started from the shelf inset, so the return must restore the inset over the apothecary.
    enterTestMinigame(machine);
    ASSERT_NE(game->state<TestMinigame>(), nullptr);
    // One step while the minigame is active, before leaving it.
    game->step();
    machine.processEvent(TestMinigame::EventLeave());
    EXPECT_EQ(shown(), "apothecary_shelf");
    ASSERT_NE(screen()->getBackLocation(), nullptr);
    EXPECT_EQ(screen()->getBackLocation()->name, "apothecary");
}
