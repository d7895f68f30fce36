/*
 * Tests the intro state of the game machine: each test writes a splash list into a temporary data
 * folder, starts a fresh Fsm on it and inspects the Intro state the machine starts in. SetUp
 * points XDG_DATA_HOME at a temporary user folder, copies two materials beside the list, mounts
 * the scene and data folders, and creates the render and sound singletons. Without a graphics
 * device a test is skipped, unless CI is "true". Machines are made only through start() and torn
 * down through stop(), which takes the window out of the render system first. Input and updates go
 * through the machine, and their effect is read back through the returned Intro reference, which
 * points into the machine and so dies with it at the next start or stop.
 */
#include "game/fsm/states/Intro.h"

#include "engine/core/QuitRequested.h"
#include "engine/render/RenderDeviceError.h"
#include "engine/render/RenderSystemDX.h"
#include "engine/render/RenderWndDX.h"
#include "engine/sound/SoundSystemAL.h"
#include "game/fsm/Fsm.h"
#include "game/fsm/FsmEvents.h"
#include "game/screens/menu/Menu.h"
#include "game/screens/SplashFenwo.h"
#include "game/screens/SplashStatic.h"
#include "support/DisplayTest.h"
#include "support/MountedTree.h"
#include "support/ReadbackFrame.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

namespace
{
// A game state machine over the sample's materials, the scene pictures and a "/splashes.xml" that
// each test writes; the player stores go to a temporary folder.
class IntroTest : public DisplayTest
{
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        // When the base has skipped the test or failed fatally, nothing below runs.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The old value is kept so TearDown can put it back; meanwhile the player stores land in
        // userData.
        if (const char* old = std::getenv("XDG_DATA_HOME"))
            previousDataHome = old;
        ::setenv("XDG_DATA_HOME", userData.path().c_str(), 1);
        // The render system reads its default material when it is first made.
        for (const char* material : {"engine/materials/default.mat", "materials/quad_tex.mat"})
        {
            // Each material is copied byte for byte from the sample resources into the data folder
            // under the same relative path; a missing source stops SetUp through ASSERT_TRUE.
            std::ifstream in(std::string(MW_TEST_DATA_DIR "/../../sample/resources/") + material);
            ASSERT_TRUE(in) << material;
            std::ofstream(data.write(material, ""), std::ios::binary) << in.rdbuf();
        }
        // The scene folder is listed before the data folder that holds the materials and
        // splashes.xml.
        tree.reset(new MountedTree({MW_TEST_DATA_DIR "/scene", data.path()}));
        try
        {
            // Making the render system here lets a missing device skip the test before any machine
            // is built.
            RenderSystemDX::instance();
        }
        catch (const RenderDeviceError& error)
        {
            // On a CI run a missing device fails the test instead of skipping it, so the suite
            // cannot pass there without rendering.
            const char* ci = std::getenv("CI");
            if (ci && std::strcmp(ci, "true") == 0)
                FAIL() << "no graphics device: " << error.what();
            GTEST_SKIP() << "no graphics device: " << error.what();
        }
        SoundSystemAL::instance();
    }
    void TearDown() override
    {
        // stop() runs while the tree is still mounted and before the environment is restored.
        stop();
        tree.reset();
        ::setenv("XDG_DATA_HOME", previousDataHome.c_str(), 1);
        // The quit flag is shared, and clearing it keeps a quit raised by one test from reaching
        // the next.
        quitRequested() = false;
        DisplayTest::TearDown();
    }

    void stop()
    {
        // Returns when no machine was started, so TearDown can call it in every case.
        if (!machine)
            return;
        // The window leaves the render system's list at the end of a frame, while its machine lives;
        // the machine's first-start request for full screen is dropped with it.
        renderSystem->removeWindow(machine->window.get());
        renderSystem->requestWindowed();
        renderSystem->renderFrame();
        // Only after that frame is the machine, and with it the window, destroyed.
        machine.reset();
    }

    // Writes the splash list and starts the machine on it.
    const FsmStates::Intro& start(const std::string& splashes)
    {
        // An empty argument keeps whatever splashes.xml the test already wrote or deleted, which
        // the data-error cases rely on.
        if (!splashes.empty())
            data.write("splashes.xml", splashes);
        // An earlier machine is torn down first, which also ends any Intro reference taken from
        // it.
        stop();
        machine.reset(new Fsm);
        machine->start();
        // state_cast gives null when the machine is not in the Intro state; the exception stops
        // the test before a null is dereferenced.
        const FsmStates::Intro* intro = machine->state_cast<const FsmStates::Intro*>();
        if (!intro)
            throw std::runtime_error("the machine did not start with the splashes");
        return *intro;
    }

    // Builds one splash element with the values inserted as given, so a case can write a malformed
    // number; staticSplash("1") gives a 1 s fade, a 2 s length, colour FF000000 and the red
    // picture.
    static std::string staticSplash(const char* skippable, const char* fade = "1", const char* length = "2",
        const char* colour = "FF000000", const char* src = "pictures/red")
    {
        return std::string("<splash src=\"") + src + "\" back_color=\"" + colour + "\" fade_time=\"" + fade +
            "\" length=\"" + length + "\" skippable=\"" + skippable + "\"/>";
    }

    // Collects each entry's skippable flag in list order, so one assertion compares the whole
    // list.
    static std::vector<bool> skippableFlags(const FsmStates::Intro& intro)
    {
        std::vector<bool> flags;
        for (const FsmStates::Intro::Entry& entry : intro.getSplashes())
            flags.push_back(entry.skippable);
        return flags;
    }

    // Target of XDG_DATA_HOME while a test runs.
    TempDir userData;
    TempDir data;
    std::string previousDataHome;
    std::unique_ptr<MountedTree> tree;
    // Null until start(); stop() resets it.
    std::unique_ptr<Fsm> machine;
};
} // namespace

TEST_F(IntroTest, BuildsOneSplashPerKnownEntryInOrder)
{
    // Four elements become three entries (static, Fenwo, static) in file order, and the Fenwo
    // entry reports skippable as true.
    const FsmStates::Intro& intro = start("<splashes>" + staticSplash("1") + "<credits/><fenwologo/>" +
        staticSplash("0") + "</splashes>");
    ASSERT_EQ((std::vector<bool>{true, true, false}), skippableFlags(intro));
    std::vector<std::type_index> kinds;
    for (const FsmStates::Intro::Entry& entry : intro.getSplashes())
        kinds.emplace_back(typeid(*entry.splash));
    EXPECT_TRUE((kinds == std::vector<std::type_index>{typeid(SplashStatic), typeid(SplashFenwo), typeid(SplashStatic)}));
}

// Each case writes a faulty list and expects only the entries read before the fault; "missing
// attribute" has a good splash, one with only src, then another good one, and yields 1, so entries
// after the fault are dropped too. The last case is no error: an unknown picture still makes one
// entry.
TEST_F(IntroTest, ADataErrorEndsTheListAndKeepsTheSplashesBeforeIt)
{
    struct Case
    {
        const char* what;
        std::string file;
        std::size_t splashes;
    };
    const Case cases[] = {
        {"no file", "", 0},
        {"not XML", "<splashes><splash", 0},
        {"another root", "<intro>" + staticSplash("1") + "</intro>", 0},
        {"missing attribute", "<splashes>" + staticSplash("1") + "<splash src=\"a\"/>" + staticSplash("1") + "</splashes>", 1},
        {"fade time not a number", "<splashes>" + staticSplash("1") + staticSplash("1", "fast") + staticSplash("1") + "</splashes>", 1},
        {"length not a number", "<splashes>" + staticSplash("1", "1", "2s") + "</splashes>", 0},
        {"skippable not 0 or 1", "<splashes>" + staticSplash("1") + staticSplash("yes") + "</splashes>", 1},
        {"colour not hexadecimal", "<splashes>" + staticSplash("1", "1", "2", "grey") + "</splashes>", 0},
        {"missing picture: the default texture", "<splashes>" + staticSplash("1", "1", "2", "ff000000", "nothing") + "</splashes>", 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // An empty file field stands for no list at all, so the file is deleted rather than
        // written empty.
        if (c.file.empty())
            std::remove((data.path() + "/splashes.xml").c_str());
        else
            data.write("splashes.xml", c.file);
        EXPECT_EQ(c.splashes, start("").getSplashes().size());
    }
}

TEST_F(IntroTest, ReleasingAClickSpaceEnterOrEscapeSkipsASkippableSplash)
{
    std::string list = "<splashes>";
    // Ten skippable splashes leave one to remove for each of the four cases that skip.
    for (int i = 0; i < 10; ++i)
        list += staticSplash("1");
    const FsmStates::Intro& intro = start(list + "</splashes>");
    struct Case
    {
        const char* what;
        bool mouse;
        int type;
        int key;
        bool skips;
    };
    // Keys are character codes (32 space, 13 enter, 27 escape, 65 'A'); only a release of the left
    // button, space, enter or escape skips.
    const Case cases[] = {
        {"left button up", true, 1, 0, true},
        {"left button down", true, 0, 0, false},
        {"right button up", true, 3, 0, false},
        {"move", true, 6, 0, false},
        {"space up", false, 1, 32, true},
        {"enter up", false, 1, 13, true},
        {"escape up", false, 1, 27, true},
        {"space down", false, 0, 32, false},
        {"space as a character", false, 2, 32, false},
        {"another key up", false, 1, 65, false},
    };
    for (const Case& c : cases)
    {
        const std::size_t before = intro.getSplashes().size();
        if (c.mouse)
            machine->processMouseInput(c.type, 10, 10);
        else
            machine->processKeyboardInput(c.type, c.key);
        // The count drops by exactly one when the case skips, and not at all otherwise.
        EXPECT_EQ(before - (c.skips ? 1 : 0), intro.getSplashes().size()) << c.what;
    }
}

TEST_F(IntroTest, ANonSkippableSplashIgnoresInputAndEndsByItself)
{
    // Fade 0.5 and length 0: the presses and releases below would each skip a skippable splash,
    // but leave this one in place.
    const FsmStates::Intro& intro = start("<splashes>" + staticSplash("0", "0.5", "0") + "</splashes>");
    machine->processMouseInput(1, 10, 10);
    for (int key : {32, 13, 27})
        machine->processKeyboardInput(1, key);
    ASSERT_EQ(1u, intro.getSplashes().size());

    machine->update(0.5); // faded in
    machine->update(0.5); // faded out
    EXPECT_EQ(1u, intro.getSplashes().size());
    machine->update(0.1); // finished: the next update starts the next splash
    EXPECT_EQ(0u, intro.getSplashes().size());
    // With the list empty, one more update moves the machine on to the Menu state.
    machine->update(0.1);
    EXPECT_NE(nullptr, machine->state_downcast<const FsmStates::Menu*>()) << "the list is done: the profile check";
}

TEST_F(IntroTest, AFrameIsCountedOnceEvenWhenItsUpdateArrivesTwice)
{
    const FsmStates::Intro& intro = start("<splashes>" + staticSplash("0", "1", "2") + "</splashes>");
    // The second Update with frame 7 is ignored, so the 1 s fade-in left drops once to 0.75, then
    // to 0.5 with frame 8.
    machine->processEvent(FsmEvents::Update(7, 0.25));
    machine->processEvent(FsmEvents::Update(7, 0.25));
    // The only entry comes from a splash element, so it is a SplashStatic.
    const auto& splash = static_cast<const SplashStatic&>(*intro.getSplashes().front().splash);
    ASSERT_TRUE(splash.getFadeInLeft());
    EXPECT_DOUBLE_EQ(0.75, *splash.getFadeInLeft());
    machine->processEvent(FsmEvents::Update(8, 0.25));
    EXPECT_DOUBLE_EQ(0.5, *splash.getFadeInLeft());
}

TEST_F(IntroTest, TheGameLayerDrawsTheSplashOnItsBackgroundColour)
{
    start("<splashes>" + staticSplash("1", "0", "5", "FF203040") + "</splashes>");
    machine->update(0.5);
    // Drawn in a window (the machine's first start asks for full screen), then read back.
    renderSystem->requestWindowed();
    renderSystem->renderFrame();
    renderSystem->renderFrame();
    auto& window = dynamic_cast<RenderWndDX&>(*machine->window);
    const ReadbackFrame frame = ReadbackFrame::read(RenderSystemDX::instance().getDevice(), window.getBackBuffer());
    // At 1024 pixels wide the centre column is 512, and a 16-pixel picture centred there spans 504
    // to 519; 384 likewise gives rows 376 to 391.
    ASSERT_EQ(1024u, frame.width);
    // Only the low 24 bits are compared, dropping alpha: 0x203040 is the list's colour without its
    // FF.
    EXPECT_EQ(0x203040u, frame.at(5, 5) & 0xFFFFFFu);
    EXPECT_EQ(0x203040u, frame.at(1000, 700) & 0xFFFFFFu);
    // The 16 x 16 red picture in the middle of the window, from (504, 376) to (519, 391).
    EXPECT_EQ(0xFF0000u, frame.at(512, 384) & 0xFFFFFFu);
    EXPECT_EQ(0xFF0000u, frame.at(519, 376) & 0xFFFFFFu);
    EXPECT_EQ(0xFF0000u, frame.at(504, 391) & 0xFFFFFFu);
    // Columns 503 and 520 lie one pixel outside the picture's edges, so they show the background.
    EXPECT_EQ(0x203040u, frame.at(503, 384) & 0xFFFFFFu);
    EXPECT_EQ(0x203040u, frame.at(520, 384) & 0xFFFFFFu);
}
