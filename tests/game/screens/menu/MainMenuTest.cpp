/*
 * Drives the sample game through its main menu and the profile screens as a player would, and
 * checks the state machine, sounds, scene nodes, saved files and drawn pixels that follow. Each
 * test starts a `GameDriver` on a chosen `profiles.dat` through the `MenuScreens` fixture, clicks
 * or types, then steps frames so that deferred events get delivered. Clicks made straight through
 * `game->clickOn` leave their posted events pending, so the tests can inspect them before a
 * `step`. Tests that loop over cases rebuild the driver each time, because a started game cannot
 * be restarted.
 */
#include "MenuFixture.h"

#include "engine/core/QuitRequested.h"
#include "engine/gui/Button.h"
#include "engine/gui/EditBox.h"
#include "engine/gui/Label.h"
#include "engine/scene/SceneGame.h"
#include "engine/scene/SceneNode.h"
#include "engine/scene/SceneObject2d.h"
#include "game/fsm/CursorRequest.h"
#include "game/fsm/FsmPrioritizedEventHandler.h"
#include "game/fsm/StateLiveness.h"
#include "game/fsm/states/ArgumentSlots.h"
#include "game/fsm/states/Game.h"
#include "game/screens/menu/DeleteProfile.h"
#include "game/screens/menu/MainMenu.h"
#include "game/screens/menu/PlayAgain.h"
#include "game/screens/menu/ProfilesCreateMenu.h"
#include "game/screens/menu/ProfilesListMenu.h"

#include <boost/filesystem/operations.hpp>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace
{
using FsmStates::MainMenu;
using FsmStates::ProfilesCreateMenu;
using FsmStates::ProfilesListMenu;

// Put into a profile, this archive makes the main menu offer "continue", as the Continue and hover
// tests show.
const std::string savedGame = "<archive name=\"mirewick\" version=\"9226\"/>";
// Its presence in the current profile marks the profile as played, so "start" asks through
// `PlayAgain` first.
const std::string usedProfile = "<archive name=\"mirewick_used\" version=\"1\"/>";

// Each channel within `tolerance` of the colour's.
bool near(std::uint32_t pixel, std::uint32_t colour, int tolerance)
{
    // Only the low three bytes are compared; the top byte is ignored. For example, pixel 0x3C5A8E
    // against 0x3C5A8C with tolerance 4 differs by 2 in the low byte only, so it passes.
    for (int shift : {0, 8, 16})
        if (std::abs(int((pixel >> shift) & 0xFF) - int((colour >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

// Counts how often a sound name appears in the driver's log of played sounds.
long count(const std::vector<std::string>& sounds, const std::string& name)
{
    return std::count(sounds.begin(), sounds.end(), name);
}

SceneNode* node(const MainMenu& menu, const char* name)
{
    // Instance -1 matches any instance of the name; the result is null when no child of the root
    // has it.
    return menu.getScene().getRoot()->findChild(Name<SceneNode>(name).withInstance(-1));
}
}

// The first start as a player plays it: the first profile, the main menu, the profile list with a
// second profile made, chosen and deleted, then a new game.
TEST_F(MenuScreens, AFirstStartMakesAProfileAndThePlayerManagesProfilesBeforeANewGame)
{
    // An empty store writes no file, so the first screen is profile creation and not the main
    // menu.
    Fsm& machine = start("");
    ASSERT_NE(game->state<ProfilesCreateMenu>(), nullptr);
    EXPECT_FALSE(button<ProfilesCreateMenu>("cancel")->isVisible()) << "the first profile cannot be cancelled";
    EXPECT_EQ(button<ProfilesCreateMenu>("create")->getState(), Gui::WidgetState::Disabled);
    EXPECT_EQ(gui<ProfilesCreateMenu>().getFocus(), editBox<ProfilesCreateMenu>("edit"));
    // Opening the creation screen plays the open sound exactly once.
    EXPECT_EQ(count(game->sounds(), openSound), 1);

    game->moveMouse(5, 5);
    game->typeText("Ann");
    EXPECT_EQ(editBox<ProfilesCreateMenu>("edit")->getText(), L"Ann");
    // Three letters make three changes, and each change plays one typing sound.
    EXPECT_EQ(count(game->sounds(), "sound/sfx/sfx_typing"), 3) << "one per change";
    EXPECT_EQ(button<ProfilesCreateMenu>("create")->getState(), Gui::WidgetState::Normal);

    forgetSettings();
    clickOn<ProfilesCreateMenu>("create");
    ASSERT_NE(game->state<MainMenu>(), nullptr);
    EXPECT_TRUE(settingsWritten());
    ASSERT_EQ(machine.profiles.profileCount(), 1u);
    EXPECT_EQ(machine.profiles.profileName(machine.profiles.currentProfileIndex()), "Ann");
    EXPECT_TRUE(button<MainMenu>("start")->isVisible());
    EXPECT_FALSE(button<MainMenu>("continue")->isVisible());
    EXPECT_EQ(label<MainMenu>("current_profile")->getText(), "Ann");

    clickOn<MainMenu>("profiles");
    ASSERT_NE(game->state<ProfilesListMenu>(), nullptr);
    clickOn<ProfilesListMenu>("create");
    ASSERT_NE(game->state<ProfilesCreateMenu>(), nullptr);
    EXPECT_TRUE(button<ProfilesCreateMenu>("cancel")->isVisible());
    game->typeText("Bob");
    clickOn<ProfilesCreateMenu>("create");
    ASSERT_NE(game->state<ProfilesListMenu>(), nullptr) << "a later profile goes back to the list";
    ASSERT_EQ(machine.profiles.profileCount(), 2u);
    EXPECT_EQ(machine.profiles.currentProfileIndex(), 1u);

    // Selecting row 0 makes the first profile current; "navigate_down" then moves the current
    // profile to the next row.
    clickOn<ProfilesListMenu>("item_back0");
    EXPECT_EQ(machine.profiles.currentProfileIndex(), 0u) << "Ann";
    clickOn<ProfilesListMenu>("navigate_down");
    EXPECT_EQ(machine.profiles.currentProfileIndex(), 1u) << "Bob";
    clickOn<ProfilesListMenu>("item_del1");
    ASSERT_NE(game->state<FsmStates::DeleteProfile>(), nullptr);
    clickOn<FsmStates::DeleteProfile>("yes");
    ASSERT_NE(game->state<ProfilesListMenu>(), nullptr);
    ASSERT_EQ(machine.profiles.profileCount(), 1u);
    EXPECT_EQ(machine.profiles.profileName(0), "Ann");
    // With one profile left, its delete button is disabled.
    EXPECT_EQ(button<ProfilesListMenu>("item_del0")->getState(), Gui::WidgetState::Disabled);

    clickOn<ProfilesListMenu>("exit");
    ASSERT_NE(game->state<MainMenu>(), nullptr);
    EXPECT_EQ(label<MainMenu>("current_profile")->getText(), "Ann");
    game->clickOn(gui<MainMenu>(), "start");
    const auto starts = machine.pendingDeferredEvents<MainMenu::EventGotoLoadingScreen>();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_FALSE(starts[0].loadProgress);
    // One frame delivers the event: a game exists and the menu root is gone.
    game->step();
    EXPECT_NE(machine.findGame(), nullptr);
    EXPECT_EQ(game->state<FsmStates::Menu>(), nullptr);
}

TEST_F(MenuScreens, SavedProgressShowsContinueInsteadOfStartAndContinueLoadsIt)
{
    // The current profile holds both a saved game and the played mark.
    Fsm& machine = start(store({"Ann"}, 0, savedGame + usedProfile));
    ASSERT_NE(game->state<MainMenu>(), nullptr);
    EXPECT_TRUE(button<MainMenu>("continue")->isVisible());
    EXPECT_FALSE(button<MainMenu>("start")->isVisible());
    game->clickOn(gui<MainMenu>(), "continue");
    const auto starts = machine.pendingDeferredEvents<MainMenu::EventGotoLoadingScreen>();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_TRUE(starts[0].loadProgress);
}

TEST_F(MenuScreens, StartAsksToStartOverOnlyOnAProfileThatWasPlayed)
{
    struct Case
    {
        const char* what;
        std::string inside;
        bool asks;
    };
    const Case cases[] = {{"never played", "", false}, {"played before", usedProfile, true}};
    for (const Case& c : cases)
    {
        // Each case needs a fresh driver because the store is written before the start.
        game.reset();
        game.reset(new GameDriver(folders));
        FsmStates::travellingBetweenZones = true;
        Fsm& machine = start(store({"Ann"}, 0, c.inside));
        ASSERT_NE(game->state<MainMenu>(), nullptr) << c.what;
        // One frame is enough to deliver the click.
        clickOn<MainMenu>("start", 1);
        EXPECT_EQ(game->state<FsmStates::PlayAgain>() != nullptr, c.asks) << c.what;
        EXPECT_EQ(machine.findGame() != nullptr, !c.asks) << c.what;
        if (!c.asks)
        {
            EXPECT_FALSE(FsmStates::travellingBetweenZones) << c.what;
        }
    }
}

TEST_F(MenuScreens, HoveringStartOrContinueSwapsTheStartObjectForItsAnimatedHoverObject)
{
    for (const char* button : {"start", "continue"})
    {
        game.reset();
        game.reset(new GameDriver(folders));
        // Both buttons share the "start" and "start_hover" scene nodes. Only the saved game
        // decides which button is visible.
        start(store({"Ann"}, 0, button == std::string("continue") ? savedGame : ""));
        const MainMenu* menu = game->state<MainMenu>();
        ASSERT_NE(menu, nullptr);
        SceneNode* idle = node(*menu, "start");
        SceneNode* hover = node(*menu, "start_hover");
        ASSERT_NE(idle, nullptr);
        ASSERT_NE(hover, nullptr);
        EXPECT_TRUE(idle->isEnabled());
        EXPECT_FALSE(hover->isEnabled());

        const std::size_t before = game->sounds().size();
        game->moveOnto(gui<MainMenu>(), button);
        EXPECT_FALSE(idle->isEnabled()) << button;
        EXPECT_TRUE(hover->isEnabled()) << button;
        EXPECT_TRUE(hover->isAnimationSetPlaying("environment")) << button;
        // The first sound logged after the hover began must be the switch sound. Other sounds may
        // follow it.
        ASSERT_GT(game->sounds().size(), before);
        EXPECT_EQ(game->sounds()[before], "sound/sfx/sfx_menu_switches");

        // Moving the mouse off the button restores the idle node.
        game->moveMouse(5, 5);
        EXPECT_TRUE(idle->isEnabled()) << button;
        EXPECT_FALSE(hover->isEnabled()) << button;
    }
}

TEST_F(MenuScreens, ABrokenBackgroundSceneLeavesAWorkingMenuWithTheObjectsReadBeforeTheError)
{
    struct Case
    {
        const char* folder;
        std::vector<const char*> objects;
        std::vector<const char*> absent;
    };
    // Each folder holds a background scene that fails at a different point. Only the objects read
    // before the failure should remain, in order. An object with no name shows up as "".
    const Case cases[] = {{"scene_other_root", {}, {"background", "start"}},
                          {"scene_unnamed", {"", "second"}, {"start"}},
                          {"scene_bad_number", {"first", "second"}, {"third"}}};
    // `mount` appends folders, so the sample list is restored before each case to keep earlier
    // cases' folders out.
    const std::vector<std::string> sample = folders;
    for (const Case& c : cases)
    {
        folders = sample;
        mount({c.folder});
        start(GameDriver::oneProfile());
        const MainMenu* menu = game->state<MainMenu>();
        ASSERT_NE(menu, nullptr) << c.folder;
        std::vector<std::string> objects;
        // Only 2D scene objects count; other kinds of root children are left out of the
        // comparison.
        for (SceneNode* child : menu->getScene().getRoot()->getChildren())
            if (dynamic_cast<SceneObject2d*>(child))
                objects.push_back(child->getNameText());
        EXPECT_EQ(objects, std::vector<std::string>(c.objects.begin(), c.objects.end())) << c.folder;
        for (const char* name : c.absent)
            EXPECT_EQ(node(*menu, name), nullptr) << c.folder << ": " << name;
        if (SceneNode* second = node(*menu, "second"))
        {
            // Only in the bad-number case was a position read for "second" before the error.
            // Elsewhere the node keeps y 0.
            EXPECT_EQ(second->getPosition().y, c.folder == std::string("scene_bad_number") ? 4.0f : 0.0f)
                << c.folder << ": what was read before the error stays applied";
        }
        // The menu must still react to hover, a frame and a click despite the missing "start"
        // node.
        game->moveOnto(gui<MainMenu>(), "start");
        game->step();
        clickOn<MainMenu>("profiles");
        EXPECT_NE(game->state<ProfilesListMenu>(), nullptr) << c.folder << ": the menu works";
    }
}

TEST_F(MenuScreens, TheTitleMusicPlaysOnAcrossTheMenuScreensAndFadesOutWhenAGameStarts)
{
    Fsm& machine = start(GameDriver::oneProfile());
    // `Menu` is the root state above the individual screens and owns the title music stream.
    const FsmStates::Menu* menu = game->state<FsmStates::Menu>();
    ASSERT_NE(menu, nullptr);
    const SoundThread::StreamId theme = menu->getThemeStream();
    ASSERT_NE(theme, 0u) << "the sample has the title music";
    EXPECT_TRUE(machine.musicSounds.contains(theme));

    clickOn<MainMenu>("profiles");
    clickOn<ProfilesListMenu>("create");
    clickOn<ProfilesCreateMenu>("cancel");
    clickOn<ProfilesListMenu>("exit");
    ASSERT_NE(game->state<MainMenu>(), nullptr);
    // Moving between screens keeps the same root, so the stream keeps playing and is not faded.
    EXPECT_EQ(game->state<FsmStates::Menu>(), menu) << "the menu root stayed";
    EXPECT_EQ(menu->getThemeStream(), theme);
    EXPECT_NE(machine.musicSounds.state(theme).phase, SoundThread::Phase::FadingOut);

    game->clickOn(gui<MainMenu>(), "start");
    game->step();
    ASSERT_NE(machine.findGame(), nullptr);
    const SoundThread::StreamState fading = machine.musicSounds.state(theme);
    EXPECT_EQ(fading.phase, SoundThread::Phase::FadingOut);
    // Starting a game fades the theme out over 2.0 seconds.
    EXPECT_DOUBLE_EQ(fading.duration, 2.0);
}

TEST_F(MenuScreens, ExitQuitsAtTheNextDelivery)
{
    Fsm& machine = start(GameDriver::oneProfile());
    // The quit flag is global, so it is cleared before the test and again afterwards so that it
    // cannot leak into other tests.
    quitRequested() = false;
    game->clickOn(gui<MainMenu>(), "exit");
    EXPECT_EQ(machine.pendingDeferredEvents<FsmEvents::Quit>().size(), 1u);
    // The exit click only posts `Quit`; nothing quits until a frame delivers it.
    EXPECT_FALSE(quitRequested());
    game->step();
    EXPECT_TRUE(quitRequested());
    quitRequested() = false;
}

TEST_F(MenuScreens, TheMainMenuTakesEveryInputBeforeLowerPriorityHandlers)
{
    Fsm& machine = start(GameDriver::oneProfile());
    // `owner` stands for the state that owns the test handler.
    StateLiveness owner;
    std::vector<std::string> heard;
    struct Input
    {
        const char* what;
        void (*send)(Fsm&);
    };
    const Input inputs[] = {
        {"mouse", [](Fsm& m) { m.processEvent(FsmEvents::MouseEvent(6, 5, 5)); }},
        {"keyboard", [](Fsm& m) { m.processEvent(FsmEvents::KeyboardEvent(0, 65)); }},
        {"cursor", [](Fsm& m) { m.processEvent(FsmEvents::SetCursor(5, 5)); }},
    };
    for (const Input& input : inputs)
    {
        heard.clear();
        currentCursorRequest() = CursorRequest();
        // The input is sent before the priority-2 handler is added. The menu has therefore already
        // had its turn when `runPrioritizedHandlers` runs.
        input.send(machine);
        machine.addPrioritizedHandler(makePrioritizedHandler(
            2, owner, [&heard] { heard.push_back("handled"); return true; }, [&heard] { heard.push_back("skipped"); }));
        machine.runPrioritizedHandlers();
        // The test expects only the "skipped" callback to run for each of the three inputs, and
        // never the "handled" one.
        EXPECT_EQ(heard, std::vector<std::string>{"skipped"}) << input.what;
    }
    EXPECT_TRUE(currentCursorRequest().cursor.matches(Name<Gamecore::Cursor>("idle"))) << "the menu asks for the idle cursor";
}

// A name longer than the "Player:" line (a store may hold any length) is cut with an ellipsis where the line
// ends, as far in from the window's right edge as its caption starts from the left one.
TEST_F(MenuScreens, ALongCurrentProfileNameIsCutWhereThePlayerLineEnds)
{
    // 300 characters is far more than the "Player:" line can hold.
    const std::string longName(300, 'W');
    start(GameDriver::oneProfile(longName));
    game->step();
    const Gui::Widget* caption = any<MainMenu>("profile_caption");
    Gui::Label* name = label<MainMenu>("current_profile");
    ASSERT_TRUE(caption && name);
    // The margins are symmetric: a caption at x 40 limits the label's right edge to 984 in the
    // 1024-pixel window.
    EXPECT_LE(name->getX() + name->getContentWidth(), 1024 - caption->getX());
    const std::wstring shown = name->getWideText();
    ASSERT_GT(shown.size(), 4u);
    // Either a single ellipsis character or three dots may end the cut text.
    EXPECT_TRUE(shown.back() == 0x2026 || shown.compare(shown.size() - 3, 3, L"...") == 0);
    // More than five W's before the first non-W means the text was cut where the line ends, not
    // near its start.
    EXPECT_GT(shown.find_first_not_of(L'W'), 5u) << "as much of the name as fits";
}

TEST_F(MenuScreens, TheMainMenuDrawsItsButtonsAndTheProfileNameOverTheBackground)
{
    start(GameDriver::oneProfile("Ann"));
    game->moveMouse(5, 5);
    // Two frames after the move, the drawn frame no longer shows any hover.
    game->step(2);
    const ReadbackFrame frame = game->frame();
    ASSERT_EQ(frame.width, 1024u);
    const Gui::Widget* profiles = any<MainMenu>("profiles");
    const Gui::Widget* label = any<MainMenu>("current_profile");
    ASSERT_TRUE(profiles && label);

    bool failed = false;
    // The plate of the "profiles" picture, just inside its rim and left of its text.
    const std::uint32_t plate = DrawRig::rgb(frame.at(profiles->getX() + 12, profiles->getY() + 12));
    failed |= !near(plate, 0x3C5A8Cu, 4);
    EXPECT_TRUE(near(plate, 0x3C5A8Cu, 4)) << std::hex << plate;
    // Some pixel of the name in the caption colour, where the label stands.
    bool textSeen = false;
    // The scan covers 28 rows from 4 above the label and 40 columns from its left edge. It stops
    // at the first pixel within 24 of the caption colour.
    for (int y = label->getY() - 4; y < label->getY() + 24 && !textSeen; ++y)
        for (int x = label->getX(); x < label->getX() + 40 && !textSeen; ++x)
        {
            const std::uint32_t pixel = DrawRig::rgb(frame.at(x, y));
            textSeen = near(pixel, 0xF0E6C8u, 24);
        }
    failed |= !textSeen;
    EXPECT_TRUE(textSeen) << "the name \"Ann\" at the label";
    // The night sky of the background away from the widgets.
    const std::uint32_t sky = DrawRig::rgb(frame.at(100, 400));
    failed |= sky == 0;
    EXPECT_NE(sky, 0u);
    // The low byte is blue and the top one red, so a night sky has more blue than red.
    EXPECT_GT(sky & 0xFF, sky >> 16) << "blue over red";
    // The frame is saved only when a pixel check failed, to show what was drawn.
    if (failed)
        frame.savePng(MW_TEST_BUILD_DIR "/main-menu.png");
}

TEST_F(MenuScreens, WithoutItsLayoutsAndBackgroundTheMainMenuStillLeadsOn)
{
    // Only the front folder is mounted, so the menu has neither layouts nor a background scene.
    folders = {MW_TEST_DATA_DIR "/game/toplevel/front"};
    game.reset();
    game.reset(new GameDriver(folders));
    Fsm& machine = start(GameDriver::oneProfile());
    const MainMenu* menu = game->state<MainMenu>();
    ASSERT_NE(menu, nullptr);
    for (SceneNode* child : menu->getScene().getRoot()->getChildren())
        EXPECT_EQ(dynamic_cast<SceneObject2d*>(child), nullptr) << "no background object";
    EXPECT_TRUE(menu->getGui().root().getRootWidget().getChildren().empty());
    // A click in the middle of the empty screen must do no harm.
    game->click(512, 384);
    // With no "profiles" button to click, the event is sent straight to the machine.
    machine.processEvent(MainMenu::EventGotoProfiles());
    EXPECT_NE(game->state<ProfilesListMenu>(), nullptr);
}

// A store cut inside the saved game: what could be read is used and the damaged file is kept; a
// "Continue" that cannot work says so, once, and the profile then offers a new game.
TEST_F(MenuScreens, ASavedGameThatCannotBeReadIsToldAndTheProfileOffersANewGame)
{
    // The store breaks off inside an attribute of the saved-game archive, after the played mark
    // has been read.
    const std::string cut = "<profiles current=\"Ann\"><profile name=\"Ann\">" + usedProfile +
                            "<archive version=\"9226\" name=\"mirewick\"><value value=\"3\" /><value val";
    Fsm& machine = start(cut);
    ASSERT_NE(game->state<MainMenu>(), nullptr);
    // Loading tells of the damage once, and the message names the file it was kept in.
    ASSERT_EQ(game->messages().size(), 1u);
    EXPECT_NE(game->messages()[0].find("profiles.dat.bad"), std::string::npos) << game->messages()[0];
    ASSERT_TRUE(button<MainMenu>("continue")->isVisible());

    clickOn<MainMenu>("continue");
    ASSERT_NE(machine.findGame(), nullptr);
    // The failed continue returns to the main menu within 600 runs of the driver.
    ASSERT_TRUE(game->runUntil<MainMenu>(600));
    game->step(2);
    // The continue attempt adds exactly one message.
    ASSERT_EQ(game->messages().size(), 2u);
    EXPECT_NE(game->messages()[1].find("cannot be continued"), std::string::npos) << game->messages()[1];
    EXPECT_TRUE(button<MainMenu>("start")->isVisible());
    EXPECT_FALSE(button<MainMenu>("continue")->isVisible());
    // The kept file is byte for byte the store that was written.
    EXPECT_EQ(game->readUserFile("profiles.dat.bad"), cut) << "the damaged file keeps its bytes";

    // Switching to another profile and back: still Start.
    clickOn<MainMenu>("profiles");
    clickOn<ProfilesListMenu>("create");
    game->typeText("Bob");
    clickOn<ProfilesCreateMenu>("create");
    // Selecting row 0 makes Ann current again before the menu is left.
    clickOn<ProfilesListMenu>("item_back0");
    clickOn<ProfilesListMenu>("exit");
    ASSERT_NE(game->state<MainMenu>(), nullptr);
    EXPECT_TRUE(button<MainMenu>("start")->isVisible());

    clickOn<MainMenu>("start");
    // The played mark survived the damaged save, so a new game still asks first.
    EXPECT_NE(game->state<FsmStates::PlayAgain>(), nullptr) << "a played profile is asked before it starts over";
    // The failed save is not told again.
    EXPECT_EQ(game->messages().size(), 2u);
}

// A store that is there but cannot be opened is neither renamed nor written over: the player is told
// where it is, and plays on with a profile that lives until the game ends.
TEST_F(MenuScreens, AStoreTheGameCannotOpenIsToldAndLeftAsItIs)
{
    // The path is built from the same folder the fixture's settings file uses.
    const std::string store = game->userDataFolder() + "/Mirewick Derezud/profiles.dat";
    // A directory stands where the store file should be, so it exists but cannot be read as a
    // file.
    boost::filesystem::create_directories(store + "/inside");
    start("");
    ASSERT_EQ(game->messages().size(), 1u);
    EXPECT_NE(game->messages()[0].find("\"" + store + "\" cannot be read"), std::string::npos) << game->messages()[0];
    ASSERT_NE(game->state<ProfilesCreateMenu>(), nullptr);
    game->typeText("Ann");
    clickOn<ProfilesCreateMenu>("create");
    EXPECT_NE(game->state<MainMenu>(), nullptr);
    // Creating a profile over the unreadable store tells nothing more.
    EXPECT_EQ(game->messages().size(), 1u) << "told once";
    game->shutDown();
    // After shutdown, the directory is untouched and no ".bad" copy was made.
    EXPECT_TRUE(boost::filesystem::is_directory(store + "/inside"));
    EXPECT_FALSE(boost::filesystem::exists(store + ".bad"));
}
