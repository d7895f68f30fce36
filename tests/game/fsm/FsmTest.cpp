/*
 * Checks the game machine's construction and top-level behaviour: the settings store and profiles,
 * the options archive feeding the three sound groups, focus muting, the idle click, the window's
 * render stages, display-mode requests, a failed construction, and tracking records. FsmObject
 * points XDG_DATA_HOME at a fresh temporary folder, so every store the machine reads or writes
 * lands under that folder, and it restores the old value afterwards. It also clears the global
 * quit flag and creates the sound and render singletons the constructor uses. Most tests build an
 * Fsm directly, some call start(), then drive it through events, deferred events or option loads.
 */
#include "game/fsm/Fsm.h"

#include "engine/core/QuitRequested.h"
#include "engine/render/RenderSystemDX.h"
#include "engine/render/RenderStageClear.h"
#include "engine/render/RenderWnd.h"
#include "game/fsm/FsmRenderStages.h"
#include "engine/sound/SoundFx.h"
#include "engine/sound/SoundSystemAL.h"
#include "game/fsm/CursorRequest.h"
#include "game/fsm/FsmEvents.h"
#include "game/fsm/states/Intro.h"
#include "game/fsm/states/Main.h"
#include "game/fsm/states/ArgumentSlots.h"
#include "game/screens/menu/ProfilesCreateMenu.h"
#include "game/fsm/Tallyhook.h"
#include "support/MountedTree.h"
#include "support/TempDir.h"

#include <IL/il.h>
#include <IL/ilu.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <tuple>
#include <typeindex>

namespace
{
// Points the per-user data folder at a fresh temporary folder for one test.
class FsmObject : public ::testing::Test
{
protected:
    // The old value is kept before it is overwritten, so TearDown can put it back.
    void SetUp() override
    {
        if (const char* old = std::getenv("XDG_DATA_HOME"))
            previousDataHome = old;
        ::setenv("XDG_DATA_HOME", userData.path().c_str(), 1);
        // The quit flag is global, and a test that sends Quit leaves it set.
        quitRequested() = false;
        SoundSystemAL::instance(); // the sound groups register with it
        RenderSystemDX::instance(); // the game window is made through it
    }
    void TearDown() override
    {
        ::setenv("XDG_DATA_HOME", previousDataHome.c_str(), 1);
        quitRequested() = false;
    }

    // Stores live in the game's folder under the temporary user-data folder.
    std::string storePath(const char* name) const { return userData.path() + "/Mirewick Derezud/" + name; }
    std::string readStore(const char* name) const
    {
        // A store that does not exist reads as an empty string, so the find checks below simply
        // fail.
        std::ifstream in(storePath(name));
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    TempDir userData;
    std::string previousDataHome;
    MountedTree tree{{}}; // nothing mounted: every sound is the default sound
};
}

// The machine lives in an inner scope, so its destructor has written the store before the check
// after the scope reads it.
TEST_F(FsmObject, EmptySettingsStoreGetsTheDefaultProfile)
{
    {
        Fsm machine;
        ASSERT_EQ(machine.settings.profileCount(), 1u);
        EXPECT_EQ(machine.settings.profileName(machine.settings.currentProfileIndex()), "default");
        EXPECT_EQ(machine.profiles.profileCount(), 0u) << "players are not made up";
    }
    EXPECT_NE(readStore("settings.dat").find("<profile name=\"default\""), std::string::npos)
        << "written back when the machine goes";
}

TEST_F(FsmObject, SettingsStoreWithProfilesIsLeftAsItIs)
{
    // An existing store with two profiles keeps both, and keeps "b" as the current one.
    userData.write("Mirewick Derezud/settings.dat",
                   "<profiles current=\"b\"><profile name=\"a\" /><profile name=\"b\" /></profiles>");
    Fsm machine;
    ASSERT_EQ(machine.settings.profileCount(), 2u);
    EXPECT_EQ(machine.settings.profileName(machine.settings.currentProfileIndex()), "b");
}

TEST_F(FsmObject, StartsWithTheSplashesThenCreatesTheFirstProfileAndQuitEndsTheLoop)
{
    Fsm machine;
    machine.start();
    EXPECT_NE(machine.state_downcast<const FsmStates::Intro*>(), nullptr);
    // With nothing mounted, one update passes the splashes; with no player profile yet, the
    // machine goes straight to creating the first one.
    machine.update(0.0); // nothing mounted: no splash to show, and no profile yet
    const auto* create = machine.state_downcast<const FsmStates::ProfilesCreateMenu*>();
    ASSERT_NE(create, nullptr);
    EXPECT_TRUE(create->isFirstProfile());
    EXPECT_FALSE(FsmStates::createFirstProfile) << "the slot is read and cleared";
    // Shutdown is ignored while no game is running, but Quit sets the global quit flag.
    machine.processEvent(FsmEvents::ShutdownStatemachine()); // no game to leave: nothing happens
    EXPECT_NE(machine.state_downcast<const FsmStates::ProfilesCreateMenu*>(), nullptr);
    EXPECT_FALSE(quitRequested());
    machine.processEvent(FsmEvents::Quit());
    EXPECT_TRUE(quitRequested());
}

TEST_F(FsmObject, OptionsGiveTheGroupVolumesWithDefaultsForMissingOrOutdatedArchives)
{
    // A version 2 options archive holds the effects, ambient and music volumes, then the windowed
    // flag.
    const char* optionsV2 = "<archive name=\"options\" version=\"2\"><float value=\"0.5\" /><float value=\"0.25\" />"
                            "<float value=\"2\" /><bool value=\"1\" /></archive>";
    struct Case
    {
        const char* what;
        std::string archive;
        float effects, ambient, music;
    } cases[] = {
        {"no options", "", 1.0f, 1.0f, 0.33f},
        {"saved options, clamped", optionsV2, 0.5f, 0.25f, 1.0f},
        {"outdated version", "<archive name=\"options\" version=\"1\"><float value=\"0.5\" /></archive>", 1.0f,
         1.0f, 0.33f},
        {"cut short", "<archive name=\"options\" version=\"2\"><float value=\"0.5\" /></archive>", 0.5f, 1.0f,
         0.33f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case rewrites the store and builds a new machine, so every case reads only its own
        // archive.
        userData.write("Mirewick Derezud/settings.dat",
                       "<profiles current=\"default\"><profile name=\"default\">" + c.archive + "</profile></profiles>");
        Fsm machine;
        EXPECT_FLOAT_EQ(machine.effectsSounds.volume(), c.effects);
        EXPECT_FLOAT_EQ(machine.ambientSounds.volume(), c.ambient);
        EXPECT_FLOAT_EQ(machine.musicSounds.volume(), c.music);
    }
}

TEST_F(FsmObject, SavedOptionsReadBackTheSame)
{
    {
        Fsm machine;
        machine.musicSounds.setVolume(0.75f);
        // Saving then rebuilding must give back the changed music volume and leave the untouched
        // effects volume at its default.
        machine.saveOptions();
    }
    Fsm machine;
    EXPECT_FLOAT_EQ(machine.musicSounds.volume(), 0.75f);
    EXPECT_FLOAT_EQ(machine.effectsSounds.volume(), 1.0f);
}

TEST_F(FsmObject, FocusLossMutesTheThreeGroupsUntilTheFocusReturns)
{
    Fsm machine;
    machine.start();
    // Losing focus mutes all three groups, and regaining it unmutes them.
    machine.processFocusChange(false);
    for (SoundThread* group : {&machine.effectsSounds, &machine.ambientSounds, &machine.musicSounds})
        EXPECT_TRUE(group->muted());
    machine.processFocusChange(true);
    for (SoundThread* group : {&machine.effectsSounds, &machine.ambientSounds, &machine.musicSounds})
        EXPECT_FALSE(group->muted());
}

TEST_F(FsmObject, LeftButtonReleaseOverTheIdleCursorPlaysTheIdleClick)
{
    Fsm machine;
    machine.start();
    CursorRequest& request = currentCursorRequest();
    struct Case
    {
        const char* what;
        const char* cursor;
        bool objectHeld;
        bool overlayOpen;
        int mouseType;
        std::size_t sounds;
    } cases[] = {
        {"idle cursor", "idle", false, false, 1, 1},
        {"idle cursor, button down", "idle", false, false, 0, 0},
        {"another cursor", "interact", false, false, 1, 0},
        {"object held: the held-object cursor is shown", "idle", true, false, 1, 0},
        {"object held under an overlay", "idle", true, true, 1, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        request.cursor = Name<Gamecore::Cursor>(c.cursor);
        request.objectHeld = c.objectHeld;
        request.overlayOpen = c.overlayOpen;
        // Counts new entries in the global sound list rather than its total, since earlier cases
        // and tests add to it.
        std::size_t before = soundFxList().size();
        machine.processMouseInput(c.mouseType, 100, 100);
        EXPECT_EQ(soundFxList().size() - before, c.sounds);
        EXPECT_FALSE(machine.clickSoundSuppressed);
    }
    // Resets the shared request so later tests start from its default values.
    request = CursorRequest();
}

TEST_F(FsmObject, GameWindowDrawsItsNineLayersInOrder)
{
    Fsm machine;
    ASSERT_TRUE(machine.window);
    EXPECT_EQ(machine.window->getClientWidth(), 1024u);
    EXPECT_EQ(machine.window->getClientHeight(), 768u);
    const auto& stages = machine.window->getStages();
    // The stages must come in exactly this order; the clear stage is checked afterwards by its
    // stored numbers.
    const std::vector<std::type_index> expected = {
        typeid(RenderStageClear),        typeid(FsmRenderGameStage),   typeid(FsmRenderHudStage),
        typeid(FsmRenderBookStage),      typeid(FsmRenderDialogStage), typeid(FsmRenderHintStage),
        typeid(FsmRenderPauseMenuStage), typeid(FsmRenderCursorStage), typeid(FsmRenderTooltipStage)};
    std::vector<std::type_index> actual;
    for (const auto& stage : stages)
        actual.emplace_back(typeid(*stage));
    EXPECT_TRUE(actual == expected);
    auto* clear = dynamic_cast<RenderStageClear*>(stages.front().get());
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(clear->flags, 3u);
    EXPECT_EQ(clear->colour, 0u);
    EXPECT_FLOAT_EQ(clear->depth, 1.0f);
}

TEST_F(FsmObject, FirstStartAsksForFullScreen)
{
    Fsm machine;
    // Building the machine leaves a pending request that puts its own window at the default
    // display mode.
    const DisplayModeRequest* request = renderSystem->getPendingRequest();
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->window, machine.window.get());
    EXPECT_EQ(static_cast<int>(request->displayMode), findDefaultDisplayMode(*renderSystem));
}

TEST_F(FsmObject, DeferredMouseEventBecomesMouseInputAtTheNextDelivery)
{
    Fsm machine;
    machine.start();
    currentCursorRequest().cursor = Name<Gamecore::Cursor>("idle");
    std::size_t before = soundFxList().size();
    // A deferred mouse event is only queued: no sound plays until flushDeferredEvents delivers it
    // as mouse input.
    machine.postDeferredMouseEvent(1, 10, 10);
    EXPECT_EQ(soundFxList().size(), before);
    machine.flushDeferredEvents();
    EXPECT_EQ(soundFxList().size(), before + 1) << "the left-button release over the idle cursor clicks";
    currentCursorRequest() = CursorRequest();
}

namespace
{
// A display whose only mode is 800 x 600: the game cannot run on it.
struct SmallDisplay : RenderSystem
{
    unsigned getDisplayModeCount() const override { return 1; }
    // Any index other than 0 gives an empty size.
    DisplaySize getDisplayMode(int index) const override
    {
        return index == 0 ? DisplaySize{800, 600} : DisplaySize{};
    }
    RenderWnd* getFullscreenWindow() const override { return nullptr; }
    void setRenderTargetCubeFace(TextureFrameCubic&, int) override {}
    void clear(unsigned, std::uint32_t, float) override {}
    void setWorldTransform(const Math::Matrix44&) override {}
    void setProjectionTransform(const Math::Matrix44&) override {}
    Math::Vector2 getTexelOffset() const override { return {0.5f, 0.5f}; }
    StaticMesh* createStaticMesh(unsigned) override { return nullptr; }
    DynamicMesh* createDynamicMesh(unsigned) override { return nullptr; }
    TextureFramePlain* createTextureFramePlain(const std::string&) override { return nullptr; }
    TextureFrameCubic* createTextureFrameCubic(const std::string&) override { return nullptr; }
    void checkDevice() override {}
    // No window is ever made, so a machine built on this display cannot get a window.
    boost::intrusive_ptr<RenderWnd> createWindow(const std::wstring&, int, int, unsigned, unsigned) override
    {
        return nullptr;
    }
    void setRenderTarget(TextureFramePlain&) override {}
    void setFullscreen(RenderWnd&, unsigned) override {}
    void setWindowed() override {}
};

// Volumes 1, 1 and 0.33 with the windowed flag set.
const char* const windowedOptions = "<archive name=\"options\" version=\"2\"><float value=\"1\" /><float value=\"1\" />"
                                    "<float value=\"0.33\" /><bool value=\"1\" /></archive>";
}

TEST_F(FsmObject, AFailedConstructionLeavesTheSoundWatcherAsItWas)
{
    SoundThread group;
    bool heard = false;
    // The watcher is pointed at a local group, and the failed construction must leave it pointing
    // there.
    watchEffectsGroup(&group, &heard);
    RenderSystem* real = renderSystem;
    {
        SmallDisplay small;
        renderSystem = &small;
        // The render system pointer is put back inside the scope, before the small display is
        // destroyed.
        EXPECT_THROW(std::make_unique<Fsm>(), Fsm::Exception);
        renderSystem = real;
    }
    // The small display's base shut the image library down; the real render system goes on with it.
    ilInit();
    iluInit();
    playSoundFx(group, soundFxList(), "sound/sfx/any");
    EXPECT_TRUE(heard) << "the watcher must not point into the machine that never was";
    // Clears the watcher and the global sound list so later tests see neither.
    watchEffectsGroup(nullptr, nullptr);
    soundFxList().clear();
}

TEST_F(FsmObject, AStoredWindowedFlagAsksForAWindowOnlyWhenTheFramedWindowFits)
{
    userData.write("Mirewick Derezud/settings.dat",
                   std::string("<profiles current=\"default\"><profile name=\"default\">") + windowedOptions +
                       "</profile></profiles>");
    Fsm machine;
    for (bool fits : {true, false})
    {
        SCOPED_TRACE(fits ? "fits" : "too small a desktop");
        machine.windowFitsWorkArea = fits;
        // Each pass starts with a pending windowed request; when the framed window fits, the
        // pending request names no window, otherwise loadOptions replaces it with one naming the
        // machine's window, like the full-screen request made at construction.
        renderSystem->requestWindowed();
        machine.loadOptions();
        const DisplayModeRequest* request = renderSystem->getPendingRequest();
        ASSERT_NE(request, nullptr);
        EXPECT_EQ(request->window, fits ? nullptr : machine.window.get());
    }
}

TEST_F(FsmObject, SavingStoresWhetherTheGameRunsInAWindow)
{
    userData.write("Mirewick Derezud/settings.dat",
                   std::string("<profiles current=\"default\"><profile name=\"default\">") + windowedOptions +
                       "</profile></profiles>");
    Fsm machine;
    machine.windowFitsWorkArea = false;
    machine.loadOptions(); // the stored flag is ignored: full screen
    // Rendering a frame applies the pending display request, so isFullscreen reflects it.
    renderSystem->renderFrame();
    ASSERT_TRUE(renderSystem->isFullscreen());
    // Loading ignored the stored flag but did not rewrite the store; only saveOptions writes the
    // current mode.
    EXPECT_NE(readStore("settings.dat").find("<bool value=\"1\""), std::string::npos) << "kept until a save";
    machine.saveOptions();
    EXPECT_NE(readStore("settings.dat").find("<bool value=\"0\""), std::string::npos);
    renderSystem->requestWindowed();
    renderSystem->renderFrame();
    ASSERT_FALSE(renderSystem->isFullscreen());
    machine.saveOptions();
    EXPECT_NE(readStore("settings.dat").find("<bool value=\"1\""), std::string::npos);
}

namespace
{
class RecordedTracking : public TallyhookListener
{
public:
    void enterLevel(const std::wstring& level, const std::wstring&, double) override
    {
        records.push_back(L"enter " + level);
    }
    void exitLevel(const std::wstring& level, const std::wstring&, const std::string& reason, double) override
    {
        // The reason is widened one char at a time, which keeps plain ASCII reasons unchanged.
        records.push_back(L"exit " + level + L" " + std::wstring(reason.begin(), reason.end()));
    }
    std::vector<std::wstring> records;
};
}

TEST(Tallyhook, TheLevelNameIsTheChapterPlusTenAndTheLevelCode)
{
    // Worked example: chapter 3 plus 10 is 13, followed by "0600", gives "130600"; chapter
    // 4294967295 plus 10 gives 4294967305, so the sum must not wrap at 32 bits.
    const std::tuple<std::int64_t, const char*, const wchar_t*> cases[] = {
        {3, "0600", L"130600"},
        {1, "0900", L"110900"},
        // The largest chapters a script (32 signed bits) or a save (32 unsigned bits) can set.
        {2147483647, "0100", L"21474836570100"},
        {4294967295, "0100", L"42949673050100"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(makeTallyhookLevelName(std::get<0>(c), std::get<1>(c)), std::get<2>(c)) << std::get<0>(c);
}

TEST_F(FsmObject, TheOutermostStateKeepsTheLevelLastEnteredAndHandsOnTheRecords)
{
    Fsm machine;
    RecordedTracking tracking;
    machine.tallyhookListener = &tracking;
    machine.start();
    const auto* main = machine.state_cast<const FsmStates::Main*>();
    ASSERT_NE(main, nullptr);
    // Before any event, the outermost state reports level "110100".
    EXPECT_EQ(main->getCurrentTrackingLevel(), L"110100");
    machine.postDeferredEvent(FsmEvents::TallyhookEnterLevel(L"110600", L"Puzzle", 10.0));
    machine.postDeferredEvent(FsmEvents::TallyhookExitLevel(L"110600", L"Puzzle", 20.0));
    machine.postDeferredEvent(FsmEvents::TallyhookEnterLevel(L"120300", L"Hidden object", 21.0));
    // An exit with no reason argument records "user_request", and reason 1 records "skip"; the
    // current level becomes the last one entered, "120300".
    machine.postDeferredEvent(FsmEvents::TallyhookExitLevel(L"120300", L"Hidden object", 30.0, 1));
    machine.flushDeferredEvents();
    EXPECT_EQ(main->getCurrentTrackingLevel(), L"120300");
    EXPECT_EQ(tracking.records, (std::vector<std::wstring>{L"enter 110600", L"exit 110600 user_request",
                                                           L"enter 120300", L"exit 120300 skip"}));
}
