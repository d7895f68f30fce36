/*
 * Tests how the render system draws a frame, applies pending display requests and picks display
 * modes. FakeWnd and LoggingStage write into the fake system's own log, so window, stage and
 * device calls appear in one list in the order they happened. A FakeWnd can remove itself from the
 * system inside end or skipFrame, which lets tests close a window partway through a frame. The
 * quit flag is global state, so the fixture clears it before and after each test.
 */
#include "FakeRenderSystem.h"

#include "engine/core/QuitRequested.h"
#include "engine/render/DrawnChange.h"
#include "engine/render/RenderStage.h"
#include "engine/render/RenderSystemDX.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// A window that records its frame and may ask to be closed while it pumps its messages.
class FakeWnd : public RenderWnd
{
public:
    explicit FakeWnd(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}

    bool begin() override
    {
        log.push_back(name + " begin");
        // Returning false makes the frame skip this window's stages but still call end, as the
        // first frame test shows with "a begin", "a end" and no "stage".
        return canDraw;
    }
    void end() override
    {
        log.push_back(name + " end");
        // Removal happens after the stage has rendered; the closing test expects the window to be
        // drawn to the end and gone only once the frame is over.
        if (closeWhilePumping)
            renderSystem->removeWindow(this);
    }
    // Not drawn, the window still handles its messages.
    void skipFrame() override
    {
        log.push_back(name + " skipped");
        if (closeWhilePumping)
            renderSystem->removeWindow(this);
    }
    void setCursorPos(int, int) override {}
    void showCursor(bool) override {}
    void setClientSize(unsigned, unsigned) override {}

    std::vector<std::string>& log;
    std::string name;
    bool canDraw = true;
    bool closeWhilePumping = false;
};

class LoggingStage : public RenderStage
{
public:
    explicit LoggingStage(std::vector<std::string>& log) : log(log) {}
    // Logs whether the stage can reach its window at the moment it renders.
    void render() override { log.push_back(getWindow() ? "stage" : "stage without window"); }
    std::vector<std::string>& log;
};

class RenderSystemFrame : public ::testing::Test
{
protected:
    // Clearing the flag here and in TearDown keeps one test's quit from carrying into the next.
    void SetUp() override { quitRequested() = false; }
    void TearDown() override { quitRequested() = false; }

    boost::intrusive_ptr<FakeWnd> addWindow(const std::string& name)
    {
        boost::intrusive_ptr<FakeWnd> window(new FakeWnd(system.log, name));
        // The stage is attached before the window joins the system and logs into the same list as
        // the window.
        RenderStage::attach(std::make_shared<LoggingStage>(system.log), *window);
        system.addWindow(window.get());
        return window;
    }

    FakeRenderSystem system;
};
}

TEST(DisplayModes, SortedByWidthHeightAndBestRefreshThenThinned)
{
    using Platform::DisplayMode;
    // Sorted by width, then height; the three 1024x768 modes collapse into the one with the
    // highest refresh, 75.
    const auto sorted = RenderSystemDX::sortAndThinModes(
        {{1280, 1024, 60}, {1024, 768, 60}, {800, 600, 60}, {1024, 768, 75}, {1024, 600, 60}, {1024, 768, 70}});
    const std::vector<std::array<unsigned, 3>> expected = {
        {800, 600, 60}, {1024, 600, 60}, {1024, 768, 75}, {1280, 1024, 60}};
    ASSERT_EQ(sorted.size(), expected.size());
    for (std::size_t i = 0; i < sorted.size(); ++i)
        EXPECT_EQ((std::array<unsigned, 3>{sorted[i].width, sorted[i].height, sorted[i].refreshRate}), expected[i]);
}

TEST(DisplayModes, DefaultModeIsTheLargestThatFitsTheGame)
{
    using Modes = std::vector<Platform::DisplayMode>;
    // The expected value is an index into the sorted and thinned list, or -1 when there are no
    // modes; in the first case the list becomes 800x600, 1024x768, 1280x1024, and index 1 is
    // 1024x768.
    const struct
    {
        Modes modes;
        int expected;
    } cases[] = {
        {{{800, 600, 60}, {1024, 768, 60}, {1024, 768, 75}, {1280, 1024, 60}}, 1},
        {{{1280, 1024, 60}, {1024, 768, 75}, {800, 600, 60}, {1024, 768, 60}}, 1},
        {{{640, 480, 60}, {800, 600, 60}, {1280, 720, 60}}, 1},
        {{{1280, 1024, 60}, {1600, 1200, 60}}, 1},
        {{{1024, 600, 60}, {1024, 768, 60}}, 1},
        {{}, -1},
    };
    for (const auto& c : cases)
    {
        FakeRenderSystem system;
        // Only width and height reach the fake's list, so refresh rate plays no part in the
        // choice.
        for (const auto& mode : RenderSystemDX::sortAndThinModes(c.modes))
            system.modes.push_back({mode.width, mode.height});
        EXPECT_EQ(findDefaultDisplayMode(system), c.expected);
    }
}

TEST(DisplayModes, AnIndexOutsideTheListReadsAsNoMode)
{
    FakeRenderSystem system;
    system.modes = {{1024, 768}};
    // One index below the range, one equal to the size, and one far past it.
    for (int index : {-1, 1, 100})
    {
        const auto mode = system.getDisplayMode(index);
        EXPECT_EQ(mode.width, 0u);
        EXPECT_EQ(mode.height, 0u);
    }
}

TEST_F(RenderSystemFrame, WindowsDrawInOrderAndAWindowThatCannotBeginStillPumps)
{
    auto first = addWindow("a");
    auto second = addWindow("b");
    first->canDraw = false;
    system.renderFrame();
    // The device check comes once, after every window has had its turn.
    EXPECT_EQ(system.log, (std::vector<std::string>{"a begin", "a end", "b begin", "stage", "b end", "checkDevice"}));
}

TEST_F(RenderSystemFrame, ClosingOneOfTwoWindowsKeepsTheGameRunning)
{
    auto first = addWindow("a");
    auto second = addWindow("b");
    first->closeWhilePumping = true;
    system.renderFrame();
    // The closed window was drawn to the end of the frame, and is gone afterwards.
    EXPECT_EQ(system.log, (std::vector<std::string>{"a begin", "stage", "a end", "b begin", "stage", "b end",
                                                    "checkDevice"}));
    ASSERT_EQ(system.getWindows().size(), 1u);
    EXPECT_EQ(system.getWindows()[0], second);
    // A count of one means the system let go of the window and only the test's pointer holds it.
    EXPECT_EQ(first->referenceCount(), 1);
    EXPECT_FALSE(quitRequested());

    second->closeWhilePumping = true;
    system.renderFrame();
    EXPECT_TRUE(system.getWindows().empty());
    // Removing the last window asks to quit, unlike a frame that never had a window.
    EXPECT_TRUE(quitRequested());
}

TEST_F(RenderSystemFrame, ARenderFrameWithoutWindowsDoesNotQuit)
{
    system.renderFrame();
    EXPECT_FALSE(quitRequested());
}

TEST_F(RenderSystemFrame, PendingRequestsAreAppliedAfterDrawingThenTheDeviceIsTested)
{
    auto window = addWindow("a");
    system.log.clear();
    system.requestDisplayMode(DisplayModeRequest{window.get(), 3});
    system.requestDisplayMode(DisplayModeRequest{window.get(), 2});   // replaces the first
    system.renderFrame();
    EXPECT_EQ(system.log,
              (std::vector<std::string>{"a begin", "stage", "a end", "setFullscreen 2", "checkDevice"}));
    EXPECT_EQ(system.getPendingRequest(), nullptr);

    // Nothing drawn changed: the window is not drawn, and the request still waits for its frame.
    system.log.clear();
    // With nothing drawn changed the window is skipped, yet the request is still applied in this
    // frame.
    system.requestWindowed();
    system.renderFrame();
    EXPECT_EQ(system.log, (std::vector<std::string>{"a skipped", "setWindowed", "checkDevice"}));
}

TEST_F(RenderSystemFrame, AWindowIsDrawnAgainOnlyAfterADrawnChangeOrARequest)
{
    auto window = addWindow("a");
    auto frame = [&] {
        system.log.clear();
        system.renderFrame();
        // The first entry shows whether the only window began or was skipped.
        return system.log.front();
    };
    EXPECT_EQ("a begin", frame()) << "the first frame";
    EXPECT_EQ("a skipped", frame());
    EXPECT_EQ("a skipped", frame());
    noteDrawnChange();
    EXPECT_EQ("a begin", frame());
    EXPECT_EQ("a skipped", frame());
    window->requestRedraw();
    EXPECT_EQ("a begin", frame());
    window->onResize(800, 600);
    EXPECT_EQ("a begin", frame());
    // Four frames began: the first, then those after the change, the redraw request and the
    // resize.
    EXPECT_EQ(3u, window->getFramesDrawn() - 1);

    // A window that could not begin has drawn nothing: it tries again in the next frame.
    window->requestRedraw();
    window->canDraw = false;
    // The redraw stays pending while begin fails, so the window tries again each frame until one
    // succeeds.
    EXPECT_EQ("a begin", frame());
    EXPECT_EQ("a begin", frame());
    window->canDraw = true;
    EXPECT_EQ("a begin", frame());
    EXPECT_EQ("a skipped", frame());
}

TEST_F(RenderSystemFrame, ARequestForAWindowNoLongerListedIsDropped)
{
    auto window = addWindow("a");
    boost::intrusive_ptr<FakeWnd> gone(new FakeWnd(system.log, "gone"));
    // This window was never added to the system, so its request is dropped without a setFullscreen
    // entry.
    system.requestDisplayMode(DisplayModeRequest{gone.get(), 0});
    system.log.clear();
    system.renderFrame();
    EXPECT_EQ(system.log, (std::vector<std::string>{"a begin", "stage", "a end", "checkDevice"}));
    EXPECT_EQ(system.getPendingRequest(), nullptr);
}
