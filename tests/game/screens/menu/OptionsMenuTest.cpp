#include "MenuFixture.h"

#include "engine/core/ProfileStore.h"
#include "engine/core/SerializeArchiveXmlLoading.h"
#include "engine/gui/CheckBox.h"
#include "engine/gui/Slider.h"
#include "engine/render/RenderSystem.h"
#include "game/screens/menu/MainMenu.h"
#include "game/screens/menu/OptionsMenu.h"
#include "game/screens/menu/SettingsPanel.h"

#include <algorithm>
#include <cmath>

namespace
{
using FsmStates::MainMenu;
using FsmStates::OptionsMenu;

struct StoredOptions
{
    float effects = -1.0f;
    float ambient = -1.0f;
    float music = -1.0f;
    bool windowed = false;
};

long count(const std::vector<std::string>& sounds, const std::string& name)
{
    return std::count(sounds.begin(), sounds.end(), name);
}
}

class OptionsScreen : public MenuScreens
{
protected:
    void TearDown() override
    {
        // The next test starts on a window.
        if (game && game->started() && renderSystem->isFullscreen())
        {
            renderSystem->requestWindowed();
            game->step();
        }
        MenuScreens::TearDown();
    }

    // The main menu's "options", then the frame that builds the screen and the one that sizes its widgets.
    void openOptions()
    {
        clickOn<MainMenu>("options");
        game->step();
    }

    // What "settings.dat" holds in its "options" archive; nothing read when it has none.
    StoredOptions stored() const
    {
        StoredOptions options;
        ProfileStore store(game->userDataFolder() + "/Mirewick Derezud/settings.dat");
        if (auto archive = store.openArchiveForLoading("options", 2))
            *archive % options.effects % options.ambient % options.music % options.windowed;
        return options;
    }

    // Asks for full screen or a window as the options do, and runs the frame that applies it.
    void switchDisplay(bool fullscreen)
    {
        if (fullscreen)
            renderSystem->requestDisplayMode(DisplayModeRequest{game->machine().window.get(),
                                                                static_cast<unsigned>(findDefaultDisplayMode(*renderSystem))});
        else
            renderSystem->requestWindowed();
        game->step();
    }

    // Drags the slider's thumb by dx pixels: press on it, move, the frame that moves the value, release.
    void drag(const std::string& slider, int dx)
    {
        game->moveOnto(gui<OptionsMenu>(), slider);
        const int x = game->mouseX();
        const int y = game->mouseY();
        game->leftDown(x, y);
        game->moveMouse(x + dx, y);
        game->step();
        game->leftUp(x + dx, y);
    }
};

// Entry shows the groups' volumes and the display mode; which of "windowed" and "no_windowed" shows
// follows whether the framed window fits the desktop.
TEST_F(OptionsScreen, ThePanelShowsTheVolumesAndTheDisplayModeItCanOffer)
{
    struct Case
    {
        const char* layout; // a test folder mounted in front, or "" for the sample's layout
        bool fits;
        bool fullscreen;
        bool windowedShown;
        bool windowedChecked;
        bool noticeShown;
    };
    const Case cases[] = {
        {"", true, false, true, true, false},
        {"", true, true, true, false, false},
        {"", false, false, false, true, true},
        {"options_plain", true, false, false, false, false},
        {"options_plain", false, false, false, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.layout) + (c.fits ? " fits" : " too small") + (c.fullscreen ? " full screen" : " window"));
        if (*c.layout)
            mount({c.layout});
        else
        {
            game.reset();
            game.reset(new GameDriver(folders));
        }
        Fsm& machine = start(GameDriver::oneProfile());
        machine.effectsSounds.setVolume(0.25f);
        machine.ambientSounds.setVolume(0.5f);
        machine.musicSounds.setVolume(0.75f);
        machine.windowFitsWorkArea = c.fits;
        if (c.fullscreen)
            switchDisplay(true);
        ASSERT_EQ(renderSystem->isFullscreen(), c.fullscreen);
        openOptions();
        ASSERT_NE(game->state<OptionsMenu>(), nullptr);
        const SettingsPanel& panel = game->state<OptionsMenu>()->getPanel();

        ASSERT_NE(panel.getEffectsSlider(), nullptr);
        EXPECT_EQ(panel.getEffectsSlider()->value, 0.25f);
        EXPECT_EQ(panel.getMusicSlider()->value, 0.75f);
        if (*c.layout)
        {
            EXPECT_EQ(panel.getAmbientSlider(), nullptr) << "a label is no slider";
        }
        else
        {
            EXPECT_EQ(panel.getAmbientSlider()->value, 0.5f);
        }

        Gui::CheckBox* box = any<OptionsMenu, Gui::CheckBox>("windowed");
        EXPECT_EQ(panel.getWindowedCheckBox(), box);
        EXPECT_EQ(box && box->isVisible(), c.windowedShown);
        if (box)
        {
            EXPECT_EQ(box->isChecked(), c.windowedChecked);
        }
        EXPECT_EQ(any<OptionsMenu>("no_windowed")->isVisible(), c.noticeShown);

        // The per-frame refresh has nothing to refresh without a box; the screen runs on.
        game->step(2);
        EXPECT_NE(game->state<OptionsMenu>(), nullptr);
        if (c.fullscreen)
            switchDisplay(false);
    }
}

// The main path of the options: a slider moved changes its group at once, "exit" writes the options and
// goes back to the main menu; entering and leaving are heard.
TEST_F(OptionsScreen, ASliderChangesItsGroupAtOnceAndExitWritesTheOptions)
{
    Fsm& machine = start(GameDriver::oneProfile());
    machine.effectsSounds.setVolume(0.25f);
    machine.ambientSounds.setVolume(0.5f);
    const long opened = count(game->sounds(), openSound);
    openOptions();
    ASSERT_NE(game->state<OptionsMenu>(), nullptr);
    EXPECT_EQ(count(game->sounds(), openSound), opened + 1);
    EXPECT_EQ(count(game->sounds(), closeSound), 0);

    const float before = machine.musicSounds.volume();
    EXPECT_FLOAT_EQ(before, 0.33f) << "the first start's music volume";
    drag("music_volume", 148);
    const Gui::Slider* music = any<OptionsMenu, Gui::Slider>("music_volume");
    EXPECT_NEAR(music->value, before + 0.5f, 0.01f) << "half the 296-pixel line";
    EXPECT_EQ(machine.musicSounds.volume(), music->value) << "heard at once";
    EXPECT_EQ(machine.effectsSounds.volume(), 0.25f) << "the other groups keep theirs";
    drag("sfx_volume", -400);
    EXPECT_EQ(machine.effectsSounds.volume(), 0.0f) << "the line's end";
    EXPECT_FALSE(settingsWritten() && stored().music == music->value) << "nothing is written before the screen is left";

    forgetSettings();
    clickOn<OptionsMenu>("exit");
    ASSERT_NE(game->state<MainMenu>(), nullptr);
    EXPECT_EQ(count(game->sounds(), closeSound), 1);
    const StoredOptions options = stored();
    EXPECT_EQ(options.effects, 0.0f);
    EXPECT_EQ(options.ambient, 0.5f);
    EXPECT_EQ(options.music, music ? machine.musicSounds.volume() : -1.0f);
    EXPECT_TRUE(options.windowed) << "the test window is a window";
}

TEST_F(OptionsScreen, ShuttingDownOverTheOptionsWritesNothingAndPlaysNothing)
{
    Fsm& machine = start(GameDriver::oneProfile());
    openOptions();
    ASSERT_NE(game->state<OptionsMenu>(), nullptr);
    machine.musicSounds.setVolume(0.5f);
    game->shutDown();
    EXPECT_EQ(count(game->sounds(), closeSound), 0);
    // The settings store writes itself back as it goes, but without options: none were saved.
    EXPECT_TRUE(settingsWritten());
    EXPECT_EQ(stored().music, -1.0f);
}

// Unchecking "windowed" queues full screen in the default mode for the end of the frame; the box then
// follows the mode in force, also one switched behind the screen's back.
TEST_F(OptionsScreen, TheWindowedBoxRequestsTheOtherModeAndFollowsTheModeInForce)
{
    Fsm& machine = start(GameDriver::oneProfile());
    machine.windowFitsWorkArea = true;
    openOptions();
    Gui::CheckBox* box = any<OptionsMenu, Gui::CheckBox>("windowed");
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isChecked());

    game->clickOn(gui<OptionsMenu>(), "windowed");
    EXPECT_FALSE(box->isChecked());
    const DisplayModeRequest* request = renderSystem->getPendingRequest();
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->window, machine.window.get());
    EXPECT_EQ(request->displayMode, static_cast<unsigned>(findDefaultDisplayMode(*renderSystem)));
    EXPECT_FALSE(renderSystem->isFullscreen()) << "applied at the end of the frame";
    game->step();
    ASSERT_TRUE(renderSystem->isFullscreen());
    game->step();
    EXPECT_FALSE(box->isChecked());

    game->clickOn(gui<OptionsMenu>(), "windowed");
    EXPECT_TRUE(box->isChecked());
    ASSERT_NE(renderSystem->getPendingRequest(), nullptr);
    EXPECT_EQ(renderSystem->getPendingRequest()->window, nullptr) << "a window";
    game->step(2);
    EXPECT_FALSE(renderSystem->isFullscreen());
    EXPECT_TRUE(box->isChecked());

    switchDisplay(true);
    game->step();
    EXPECT_FALSE(box->isChecked()) << "the mode changed elsewhere";
    switchDisplay(false);
    game->step();
    EXPECT_TRUE(box->isChecked());
}
