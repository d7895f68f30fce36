#include "game/screens/location/LocationRig.h"

#include "engine/core/ProfileStore.h"
#include "engine/core/SerializeArchiveXmlLoading.h"
#include "engine/gui/CheckBox.h"
#include "engine/gui/GuiRoot.h"
#include "engine/gui/Slider.h"
#include "engine/gui/Widget.h"
#include "engine/render/RenderWndWin32.h"
#include "game/data/GameData.h"
#include "game/fsm/CursorRequest.h"
#include "game/fsm/FsmPrioritizedEventHandler.h"
#include "game/fsm/PauseMenuEvents.h"
#include "game/fsm/StateLiveness.h"
#include "game/fsm/states/Game.h"
#include "game/screens/menu/Credits.h"
#include "game/screens/menu/MainMenu.h"
#include "game/screens/menu/MenuGui.h"
#include "game/screens/menu/OptionsMenu.h"
#include "game/screens/menu/SettingsPanel.h"
#include "game/screens/hud/Hud.h"
#include "game/screens/pausemenu/PauseMenu.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace
{
using FsmStates::MainMenu;
using FsmStates::PauseMenuStates::Closed;
using FsmStates::PauseMenuStates::Open;

const char* const openSound = "sound/sfx/sfx_m_open";
const char* const closeSound = "sound/sfx/sfx_m_close";

// Each channel within `tolerance` of the colour's.
bool near(std::uint32_t pixel, std::uint32_t colour, int tolerance)
{
    for (int shift : {0, 8, 16})
        if (std::abs(int((pixel >> shift) & 0xFF) - int((colour >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}
}

class PauseMenu : public LocationScreenTest
{
protected:
    long heard(const std::string& name) const
    {
        return std::count(game->sounds().begin(), game->sounds().end(), name);
    }

    const Gui::GuiRoot& pauseGui() const
    {
        const Open* open = game->state<Open>();
        if (!open)
            throw std::logic_error("the pause menu is not open");
        return open->getGui().root();
    }

    // Clicks the pause menu's widget and runs the frame that delivers what the click posted.
    void clickOn(const std::string& widget)
    {
        game->clickOn(pauseGui(), widget);
        game->step();
    }

    // Drags a slider of that GUI by dx pixels: press on its thumb, move, the frame that moves it, release.
    void drag(const Gui::GuiRoot& gui, const std::string& slider, int dx)
    {
        game->moveOnto(gui, slider);
        const int x = game->mouseX();
        const int y = game->mouseY();
        game->leftDown(x, y);
        game->moveMouse(x + dx, y);
        game->step();
        game->leftUp(x + dx, y);
    }

    std::string settingsPath() const { return game->userDataFolder() + "/Mirewick Derezud/settings.dat"; }
    void forgetSettings() const { std::remove(settingsPath().c_str()); }
    // The music volume "settings.dat" holds; -1 without options.
    float storedMusic() const
    {
        float effects = -1.0f;
        float ambient = -1.0f;
        float music = -1.0f;
        ProfileStore store(settingsPath());
        if (auto archive = store.openArchiveForLoading("options", 2))
            *archive % effects % ambient % music;
        return music;
    }
};

// The way a player meets the menus: the options from the main menu, a game paused by switching to
// another window and by the menu button, back to the main menu with the progress saved, the credits.
TEST_F(PauseMenu, ThePlayerSetsTheOptionsPausesTheGameLeavesItAndWatchesTheCredits)
{
    Fsm& machine = startAtMenu();
    game->step();
    game->clickOn(game->state<MainMenu>()->getGui().root(), "options");
    game->step(2);
    const FsmStates::OptionsMenu* options = game->state<FsmStates::OptionsMenu>();
    ASSERT_NE(options, nullptr);
    drag(options->getGui().root(), "music_volume", 74);
    const float music = machine.musicSounds.volume();
    EXPECT_NEAR(music, 0.33f + 0.25f, 0.01f);
    game->clickOn(options->getGui().root(), "exit");
    game->step();
    ASSERT_NE(game->state<MainMenu>(), nullptr);
    EXPECT_EQ(storedMusic(), music);

    ASSERT_TRUE(game->startGame(false));
    // The HUD shows at the first delivery and restarts the frame timer: the frame after it runs in full.
    game->step(2);
    const double playTime = game->state<FsmStates::Game>()->getPlayTime();
    game->setFocus(false);
    EXPECT_NE(game->state<Closed>(), nullptr) << "opened at the next delivery";
    game->step();
    ASSERT_NE(game->state<Open>(), nullptr);
    game->setFocus(true);
    EXPECT_TRUE(machine.paused);
    const double pausedAt = game->state<FsmStates::Game>()->getPlayTime();
    EXPECT_NEAR(pausedAt, playTime + game->frameTime, 1e-4) << "the frame that opened it ran";
    game->step(10);
    EXPECT_EQ(game->state<FsmStates::Game>()->getPlayTime(), pausedAt) << "from the next one the game stands still";

    StateLiveness hud;
    std::vector<std::string> below;
    machine.processEvent(FsmEvents::MouseEvent(1, 900, 700));
    machine.addPrioritizedHandler(makePrioritizedHandler(
        4, hud, [&below] { below.push_back("handled"); return true; }, [&below] { below.push_back("skipped"); }));
    machine.runPrioritizedHandlers();
    EXPECT_EQ(below, std::vector<std::string>{"skipped"}) << "the HUD only hears it was passed over";

    clickOn("return_to_game");
    EXPECT_NE(game->state<Closed>(), nullptr);
    EXPECT_FALSE(machine.paused);
    game->step(3);
    EXPECT_GT(game->state<FsmStates::Game>()->getPlayTime(), pausedAt) << "running again";

    machine.postDeferredEvent(PauseMenuEvents::Open()); // as the HUD's "button_menu" does
    game->step(2);
    ASSERT_NE(game->state<Open>(), nullptr);
    EXPECT_FALSE(GameData::hasSavedProgress(machine.profiles));
    drag(pauseGui(), "music_volume", -74);
    const float quieter = machine.musicSounds.volume();
    EXPECT_LT(quieter, music);
    const std::size_t streams = game->streams().size();
    clickOn("return_to_mainmenu");
    ASSERT_NE(game->state<MainMenu>(), nullptr);
    EXPECT_FALSE(machine.paused);
    EXPECT_EQ(storedMusic(), quieter) << "the pause menu's change is written on the way out too";
    EXPECT_TRUE(GameData::hasSavedProgress(machine.profiles)) << "leaving the game saved it";
    game->step();
    EXPECT_TRUE(game->state<MainMenu>()->getGui().find("continue")->isVisible());
    bool themeFadesIn = false;
    for (std::size_t i = streams; i < game->streams().size(); ++i)
        themeFadesIn = themeFadesIn || (game->streams()[i].what == "play" && game->streams()[i].group == "music" &&
                                        game->streams()[i].name == "/music/01_Main_Theme" && game->streams()[i].fade == 2.0);
    EXPECT_TRUE(themeFadesIn);

    game->clickOn(game->state<MainMenu>()->getGui().root(), "credits");
    game->step();
    const FsmStates::Credits* credits = game->state<FsmStates::Credits>();
    ASSERT_NE(credits, nullptr);
    // Their whole run in one frame update (drawing each frame of it would take long headless).
    const double seconds = (credits->getStartTop() - credits->getEndY()) / credits->getScrollSpeed();
    machine.update(seconds - 1.0);
    game->step();
    EXPECT_NE(game->state<FsmStates::Credits>(), nullptr);
    machine.update(1.5);
    game->step();
    EXPECT_NE(game->state<MainMenu>(), nullptr) << "the credits ran to their end";
}

// Opening: the game stands still under the idle cursor with the overlay flag set and the panel showing
// the current settings; a second opening changes nothing.
// The tests share one display, where every other test's new window takes the focus and windows come
// and go under the pointer. None of that reaches a game the driver plays: the display's focus loss
// would pause it and its pointer would open the HUD's strip; the driver's own focus change still does.
TEST_F(PauseMenu, TheDisplaysFocusAndPointerNeverReachTheDriversGame)
{
    Fsm& machine = playIntoSquare();
    game->step(2);
    const auto* window = dynamic_cast<const RenderWndWin32*>(machine.window.get());
    ASSERT_NE(window, nullptr);
    const double playTime = game->state<FsmStates::Game>()->getPlayTime();
    // As the display reports them for the game's window.
    std::vector<SDL_Event> events(5);
    for (SDL_Event& event : events)
        event.window.windowID = window->getHandle();
    events[0].type = events[1].type = SDL_WINDOWEVENT;
    events[0].window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    events[1].window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    events[2].type = SDL_MOUSEMOTION;
    events[2].motion.x = 512;
    events[2].motion.y = 700;
    events[3].type = SDL_MOUSEBUTTONDOWN;
    events[4].type = SDL_MOUSEBUTTONUP;
    for (SDL_Event* button : {&events[3], &events[4]})
    {
        button->button.button = SDL_BUTTON_LEFT;
        button->button.x = 512;
        button->button.y = 700;
    }
    for (SDL_Event& event : events)
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    game->step(3);
    EXPECT_EQ(game->state<Open>(), nullptr);
    EXPECT_FALSE(machine.paused);
    EXPECT_NEAR(game->state<FsmStates::Game>()->getPlayTime(), playTime + 3 * game->frameTime, 1e-4);
    ASSERT_NE(FsmStates::HudStates::Visible::live(), nullptr);
    EXPECT_FALSE(FsmStates::HudStates::Visible::live()->isOpening());
    EXPECT_FALSE(FsmStates::HudStates::Visible::live()->isOpen());

    game->setFocus(false);
    game->step();
    EXPECT_NE(game->state<Open>(), nullptr);
}

TEST_F(PauseMenu, OpeningPausesTheGameOnceAndShowsTheSettings)
{
    Fsm& machine = playIntoSquare();
    machine.musicSounds.setVolume(0.5f);
    currentCursorRequest().objectHeld = true;
    const long opened = heard(openSound);
    game->setFocus(false);
    game->step();
    const Open* open = game->state<Open>();
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(heard(openSound), opened + 1);
    EXPECT_TRUE(machine.paused);
    EXPECT_TRUE(currentCursorRequest().overlayOpen);
    EXPECT_EQ(open->getPanel().getMusicSlider()->value, 0.5f);
    ASSERT_NE(open->getPanel().getWindowedCheckBox(), nullptr);
    EXPECT_TRUE(open->getPanel().getWindowedCheckBox()->isChecked());

    // A menu built again may take the freed one's address: its title, hidden on this one, tells them apart.
    open->getGui().find("title")->setVisible(false);
    game->setFocus(false);
    machine.postDeferredEvent(PauseMenuEvents::Open());
    game->step();
    ASSERT_NE(game->state<Open>(), nullptr);
    EXPECT_FALSE(game->state<Open>()->getGui().find("title")->isVisible())
        << "the open menu discards a second opening";
    EXPECT_EQ(heard(openSound), opened + 1);
    game->setFocus(true);

    game->moveMouse(510, 280);
    game->step();
    EXPECT_TRUE(currentCursorRequest().cursor.matches(Name<Gamecore::Cursor>("idle")));
    EXPECT_TRUE(currentCursorRequest().overlayOpen);

    // Every input is the pause menu's.
    StateLiveness owner;
    std::vector<std::string> below;
    const auto passedOver = [&](const boost::statechart::event_base& input) {
        below.clear();
        machine.processEvent(input);
        machine.addPrioritizedHandler(makePrioritizedHandler(
            5, owner, [&below] { below.push_back("handled"); return true; }, [&below] { below.push_back("skipped"); }));
        machine.runPrioritizedHandlers();
        return below == std::vector<std::string>{"skipped"};
    };
    for (int type = 0; type <= 6; ++type)
        EXPECT_TRUE(passedOver(FsmEvents::MouseEvent(type, 5, 5))) << "mouse " << type;
    for (int type = 0; type <= 2; ++type)
        EXPECT_TRUE(passedOver(FsmEvents::KeyboardEvent(type, 'A'))) << "keyboard " << type;
    EXPECT_TRUE(passedOver(FsmEvents::SetCursor(5, 5)));
    currentCursorRequest().objectHeld = false;
}

// "return_to_game" closes the menu with its sound, writes the options changed in it and lets the game
// run again.
TEST_F(PauseMenu, ReturningToTheGameWritesTheOptionsAndRunsTheGameAgain)
{
    Fsm& machine = playIntoSquare();
    machine.processEvent(PauseMenuEvents::Open());
    game->step(2);
    ASSERT_NE(game->state<Open>(), nullptr);
    drag(pauseGui(), "music_volume", 100);
    const float music = machine.musicSounds.volume();
    EXPECT_GT(music, 0.5f);
    forgetSettings();
    const long closed = heard(closeSound);
    game->moveMouse(5, 5);
    game->step();
    const long switches = heard("sound/sfx/sfx_menu_switches");
    game->moveOnto(pauseGui(), "return_to_game");
    game->step();
    EXPECT_EQ(heard("sound/sfx/sfx_menu_switches"), switches + 1) << "the pointer came onto the button";
    clickOn("return_to_game");
    EXPECT_NE(game->state<Closed>(), nullptr);
    EXPECT_EQ(heard(closeSound), closed + 1);
    EXPECT_EQ(storedMusic(), music);
    EXPECT_FALSE(machine.paused);
    EXPECT_FALSE(currentCursorRequest().overlayOpen);
    machine.processEvent(PauseMenuEvents::Close());
    EXPECT_NE(game->state<Closed>(), nullptr);
}

TEST_F(PauseMenu, ALayoutWithoutTheWindowedBoxGivesAMenuWithoutDisplaySwitching)
{
    folders.push_back(MW_TEST_DATA_DIR "/game/menu/options_plain");
    newDriver();
    Fsm& machine = playIntoSquare();
    machine.windowFitsWorkArea = true;
    machine.processEvent(PauseMenuEvents::Open());
    game->step(2);
    const Open* open = game->state<Open>();
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->getPanel().getWindowedCheckBox(), nullptr);
    EXPECT_NE(open->getPanel().getMusicSlider(), nullptr);
    EXPECT_FALSE(open->getGui().find("no_windowed")->isVisible());
    open->getGui().find("title")->setVisible(false);
    game->step(2);
    ASSERT_NE(game->state<Open>(), nullptr);
    EXPECT_FALSE(game->state<Open>()->getGui().find("title")->isVisible()) << "the menu stays as it was built";
}

// Offscreen: the menu's panel over the location, which shows around it as it was.
TEST_F(PauseMenu, ThePanelIsDrawnOverTheStandingLocation)
{
    playIntoSquare();
    game->moveMouse(1000, 20);
    game->step(2);
    const ReadbackFrame before = game->frame();
    game->machine().processEvent(PauseMenuEvents::Open());
    game->step(2);
    const ReadbackFrame frame = game->frame();
    ASSERT_EQ(frame.width, 1024u);
    // Inside the panel's rim, left of the captions: the panel's fill.
    EXPECT_TRUE(near(frame.at(222, 150), 0x2A3248u, 8)) << std::hex << frame.at(222, 150);
    EXPECT_TRUE(near(frame.at(790, 660), 0x2A3248u, 8)) << std::hex << frame.at(790, 660);
    // Outside it the location, unchanged while the game stands still.
    for (const auto& point : {std::make_pair(100u, 300u), std::make_pair(900u, 500u), std::make_pair(512u, 40u)})
        EXPECT_EQ(DrawRig::rgb(frame.at(point.first, point.second)), DrawRig::rgb(before.at(point.first, point.second)))
            << point.first << "," << point.second;
}

// A desktop no larger than the window (as Xvfb's 1024 x 768) offers no window: the options screen and
// the pause menu show the notice in the check box's place, and the box's caption goes with the box, so
// nothing else is drawn on the notice's line.
TEST_F(PauseMenu, OnADesktopWithoutRoomForAWindowTheNoticeStandsAloneOnItsLine)
{
    // The pixels in the caption colour on the notice's line; the notice hidden, none may be left.
    const auto expectNoticeAlone = [this](const MenuGui& gui, const char* screen) {
        SCOPED_TRACE(screen);
        Gui::Widget* notice = gui.find("no_windowed");
        ASSERT_NE(notice, nullptr);
        ASSERT_TRUE(notice->isVisible());
        int x = 0;
        int y = 0;
        for (const Gui::Widget* at = notice; at; at = at->getParent())
        {
            x += at->getX();
            y += at->getY();
        }
        const auto inked = [this, x, y] {
            const ReadbackFrame frame = game->frame();
            int count = 0;
            for (int py = y - 20; py < y + 10; ++py)
                for (int px = x - 8; px < x + 420; ++px)
                {
                    const std::uint32_t pixel = frame.at(static_cast<unsigned>(px), static_cast<unsigned>(py));
                    count += near(pixel, 0xF0E6C8u, 60) ? 1 : 0;
                }
            return count;
        };
        EXPECT_GT(inked(), 20) << "the notice is drawn";
        notice->setVisible(false);
        game->step();
        EXPECT_EQ(inked(), 0) << "nothing else is drawn on its line";
        notice->setVisible(true);
    };

    Fsm& machine = startAtMenu();
    machine.windowFitsWorkArea = false;
    game->step();
    game->clickOn(game->state<MainMenu>()->getGui().root(), "options");
    game->step(2);
    ASSERT_NE(game->state<FsmStates::OptionsMenu>(), nullptr);
    expectNoticeAlone(game->state<FsmStates::OptionsMenu>()->getGui(), "options");
    game->clickOn(game->state<FsmStates::OptionsMenu>()->getGui().root(), "exit");
    game->step();

    ASSERT_TRUE(game->startGame(false));
    game->step(2);
    machine.processEvent(PauseMenuEvents::Open());
    game->step(2);
    ASSERT_NE(game->state<Open>(), nullptr);
    expectNoticeAlone(game->state<Open>()->getGui(), "pause menu");
}
