#include "FakeRenderSystem.h"

#include "engine/core/InputMoment.h"
#include "engine/core/QuitRequested.h"
#include "engine/core/Timer.h"
#include "engine/render/InputHandler.h"
#include "engine/render/RenderWndWin32.h"
#include "platform/window/VirtualKey.h"
#include "platform/window/WindowError.h"
#include "platform/window/WindowSystem.h"

#include "support/DisplayTest.h"

#include <SDL.h>
#include <X11/Xlib.h>

#include <string>
#include <vector>

using namespace Platform;

namespace
{
class RecordingHandler : public InputHandler
{
public:
    void onChar(RenderWnd&, unsigned c) override { log.push_back("char " + std::to_string(c)); }
    void onKeyDown(RenderWnd&, unsigned k) override { log.push_back("down " + std::to_string(k)); }
    void onKeyUp(RenderWnd&, unsigned k) override { log.push_back("up " + std::to_string(k)); }
    void onMouseMove(RenderWnd& w, int x, int y) override
    {
        log.push_back("move " + std::to_string(x) + "," + std::to_string(y) + " stored " +
                      std::to_string(w.getMouseX()) + "," + std::to_string(w.getMouseY()));
    }
    void onLeftButtonDown(RenderWnd& w, int x, int y) override { button("ldown", w, x, y); }
    void onLeftButtonUp(RenderWnd& w, int x, int y) override { button("lup", w, x, y); }
    void onRightButtonDown(RenderWnd& w, int x, int y) override { button("rdown", w, x, y); }
    void onRightButtonUp(RenderWnd& w, int x, int y) override { button("rup", w, x, y); }
    void onMiddleButtonDown(RenderWnd& w, int x, int y) override { button("mdown", w, x, y); }
    void onMiddleButtonUp(RenderWnd& w, int x, int y) override { button("mup", w, x, y); }
    void onResized(RenderWnd& w) override
    {
        log.push_back("resized " + std::to_string(w.getClientWidth()) + "x" + std::to_string(w.getClientHeight()));
    }
    void onFocusChanged(RenderWnd&, bool focused) override { log.push_back(focused ? "focus" : "unfocus"); }

    void button(const char* what, RenderWnd& w, int x, int y)
    {
        // The stored position is the last reported move, never the button's.
        log.push_back(std::string(what) + " " + std::to_string(x) + "," + std::to_string(y) + " stored " +
                      std::to_string(w.getMouseX()) + "," + std::to_string(w.getMouseY()));
    }

    std::vector<std::string> log;
};

class CountingTimer : public Timer
{
public:
    void reset() override { ++resets; }
    double totalSeconds() const override { return 0.0; }
    double tick() override { return 0.0; }
    double clockSeconds() const override { return 0.0; }
    int resets = 0;
};

class RenderWndWin32Test : public DisplayTest
{
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        quitRequested() = false;
        windows = &WindowSystem::instance();
        window.reset(new RenderWndWin32(L"Test \u00e9", 30, 40, 320, 200));
        system.addWindow(window.get());
        window->pumpMessages();   // whatever the X server sent on creation
        window->connect(&handler);
    }

    void TearDown() override
    {
        quitRequested() = false;
        frameTimer = nullptr;
    }

    void post(MessageType type, std::uintptr_t wParam = 0, std::intptr_t lParam = 0, unsigned modifiers = 0)
    {
        windows->postMessage(WindowMessage{window->getHandle(), type, wParam, lParam, modifiers});
    }

    // The notices of this test, leaving out focus changes the X server makes on its own.
    std::vector<std::string> notices() const
    {
        std::vector<std::string> result;
        for (const auto& entry : handler.log)
            if (entry != "focus" && entry != "unfocus")
                result.push_back(entry);
        return result;
    }

    FakeRenderSystem system;
    WindowSystem* windows = nullptr;
    RecordingHandler handler;
    boost::intrusive_ptr<RenderWndWin32> window;
};
}

TEST_F(RenderWndWin32Test, OnePumpReportsClicksAndKeysInOrderWithTheHoverMovesAsOne)
{
    post(MessageType::MouseMove, 0, makeLParam(8, 18));
    post(MessageType::MouseMove, 0, makeLParam(10, 20));
    post(MessageType::RightButtonDown, 0, makeLParam(11, 21));
    post(MessageType::RightButtonUp, 0, makeLParam(11, 21));
    post(MessageType::KeyDown, 'A', KeyFlags::RepeatCountOne);
    post(MessageType::Char, 'a');
    post(MessageType::MouseMove, 0, makeLParam(11, 21));
    post(MessageType::KeyDown, 'A', KeyFlags::RepeatCountOne | KeyFlags::WasDown);
    post(MessageType::KeyUp, 'A');
    post(MessageType::KeyDown, 13);   // the pump makes its character
    post(MessageType::SysKeyDown, 'X', KeyFlags::AltDown, KeyModifiers::Alt);
    post(MessageType::MouseMove, 0, makeLParam(12, 22));
    post(MessageType::MiddleButtonUp, 0, makeLParam(65535, 7));
    post(MessageType::MouseMove, 0, makeLParam(13, 23));
    post(MessageType::MouseMove, 0, makeLParam(14, 24));
    window->pumpMessages();

    // Without a button held, the moves up to a button message come as one move before it, and those
    // after the last as one move at the end; keys do not break them up.
    EXPECT_EQ(notices(), (std::vector<std::string>{
                             "move 10,20 stored 10,20", "rdown 11,21 stored 10,20", "rup 11,21 stored 10,20",
                             "down 65", "char 97", "down 65", "up 65", "down 13", "char 13",
                             "move 12,22 stored 12,22", "mup 65535,7 stored 12,22", "move 14,24 stored 14,24"}));
    EXPECT_EQ(window->getMouseX(), 14);
    EXPECT_EQ(window->getMouseY(), 24);

    // A pump without moves reports none and keeps the position.
    handler.log.clear();
    post(MessageType::MiddleButtonDown, 0, makeLParam(1, 2));
    post(MessageType::MiddleButtonUp, 0, makeLParam(1, 2));
    window->pumpMessages();
    EXPECT_EQ(notices(), (std::vector<std::string>{"mdown 1,2 stored 14,24", "mup 1,2 stored 14,24"}));
}

// A hand's drag between two frames: every point of it while a button is held, in order with the press
// and the release, however many come in one pump; a press and its release in one pump both count.
TEST_F(RenderWndWin32Test, EveryMoveOfADragIsReportedInOrder)
{
    struct Case
    {
        const char* name;
        MessageType down;
        MessageType up;
        const char* downNotice;
        const char* upNotice;
    };
    const Case cases[] = {
        {"left", MessageType::LeftButtonDown, MessageType::LeftButtonUp, "ldown", "lup"},
        {"right", MessageType::RightButtonDown, MessageType::RightButtonUp, "rdown", "rup"},
        {"middle", MessageType::MiddleButtonDown, MessageType::MiddleButtonUp, "mdown", "mup"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        handler.log.clear();
        post(MessageType::MouseMove, 0, makeLParam(5, 5));
        post(MessageType::MouseMove, 0, makeLParam(10, 10));
        post(c.down, 0, makeLParam(10, 10));
        post(MessageType::MouseMove, 0, makeLParam(20, 12));
        post(MessageType::MouseMove, 0, makeLParam(30, 14));
        window->pumpMessages();
        post(MessageType::MouseMove, 0, makeLParam(40, 16));
        post(MessageType::MouseMove, 0, makeLParam(50, 18));
        post(c.up, 0, makeLParam(50, 18));
        post(MessageType::MouseMove, 0, makeLParam(60, 20));
        post(MessageType::MouseMove, 0, makeLParam(70, 22));
        post(c.down, 0, makeLParam(70, 22));
        post(c.up, 0, makeLParam(70, 22));
        window->pumpMessages();
        const std::string down = c.downNotice;
        const std::string up = c.upNotice;
        EXPECT_EQ(notices(), (std::vector<std::string>{
                                 "move 10,10 stored 10,10", down + " 10,10 stored 10,10", "move 20,12 stored 20,12",
                                 "move 30,14 stored 30,14", "move 40,16 stored 40,16", "move 50,18 stored 50,18",
                                 up + " 50,18 stored 50,18", "move 70,22 stored 70,22",
                                 down + " 70,22 stored 70,22", up + " 70,22 stored 70,22"}));
    }
}

namespace
{
// Hears when each input happened, and the way a reported move came.
class MomentHandler : public InputHandler
{
public:
    void onKeyDown(RenderWnd&, unsigned) override { note("key"); }
    void onMouseMove(RenderWnd& w, int x, int y) override
    {
        note("move " + std::to_string(x) + "," + std::to_string(y));
        for (const PointerPoint& point : w.getMovePath())
            log.push_back("  via " + std::to_string(point.x) + "," + std::to_string(point.y) + " at " +
                          std::to_string(point.moment));
    }
    void onLeftButtonDown(RenderWnd&, int x, int y) override { note("ldown " + std::to_string(x) + "," + std::to_string(y)); }
    void onLeftButtonUp(RenderWnd&, int x, int y) override { note("lup " + std::to_string(x) + "," + std::to_string(y)); }
    void onRightButtonUp(RenderWnd&, int x, int y) override { note("rup " + std::to_string(x) + "," + std::to_string(y)); }

    void note(const std::string& what) { log.push_back(what + " at " + std::to_string(InputMoment::now())); }

    std::vector<std::string> log;
};

class ClockTimer : public CountingTimer
{
public:
    double clockSeconds() const override { return clock; }
    double clock = 0.0;
};
}

// Each notice is heard at the moment its input happened, not when the frame read it: a held button's
// time is the hand's own. Input without a moment of its own is heard at the moment of the pump, which
// is also the moment the frame's updates go on from.
TEST_F(RenderWndWin32Test, EachNoticeIsHeardAtTheMomentOfItsInput)
{
    MomentHandler moments;
    window->connect(&moments);
    ClockTimer timer;
    timer.clock = 5.0;
    frameTimer = &timer;
    const auto timed = [this](MessageType type, int x, int y, double time) {
        WindowMessage message{window->getHandle(), type, 0, makeLParam(x, y), 0};
        message.time = time;
        windows->postMessage(message);
    };
    timed(MessageType::MouseMove, 8, 8, 1.0);
    timed(MessageType::MouseMove, 9, 9, 1.1);
    timed(MessageType::LeftButtonDown, 9, 9, 1.2);
    timed(MessageType::MouseMove, 12, 9, 1.3);
    timed(MessageType::LeftButtonUp, 12, 9, 1.4);
    WindowMessage key{window->getHandle(), MessageType::KeyDown, 'A', KeyFlags::RepeatCountOne, 0};
    key.time = 1.5;
    windows->postMessage(key);
    timed(MessageType::MouseMove, 14, 9, 1.6);
    post(MessageType::MouseMove, 0, makeLParam(15, 9));
    window->pumpMessages();
    EXPECT_EQ(moments.log, (std::vector<std::string>{
                               "move 9,9 at 1.100000", "  via 8,8 at 1.000000", "  via 9,9 at 1.100000",
                               "ldown 9,9 at 1.200000", "move 12,9 at 1.300000", "  via 12,9 at 1.300000",
                               "lup 12,9 at 1.400000", "key at 1.500000", "move 15,9 at 5.000000",
                               "  via 14,9 at 1.600000", "  via 15,9 at 5.000000"}));
    EXPECT_EQ(5.0, InputMoment::now());
    EXPECT_TRUE(window->getMovePath().empty());
}

// A button still held when the window loses the focus never hears its release from the display: the
// window releases it where the pointer was last seen, once.
TEST_F(RenderWndWin32Test, LosingTheFocusReleasesTheButtonsHeld)
{
    MomentHandler moments;
    window->connect(&moments);
    post(MessageType::MouseMove, 0, makeLParam(10, 10));
    post(MessageType::LeftButtonDown, 0, makeLParam(10, 10));
    post(MessageType::MouseMove, 0, makeLParam(20, 15));
    window->pumpMessages();
    moments.log.clear();
    handler.log.clear();
    post(MessageType::KillFocus);
    post(MessageType::KillFocus);
    window->pumpMessages();
    ASSERT_EQ(1u, moments.log.size());
    EXPECT_EQ(0u, moments.log[0].rfind("lup 20,15", 0)) << moments.log[0];
    EXPECT_EQ(notices(), (std::vector<std::string>{"lup 20,15 stored 20,15"}));
}

// A window whose owner hands its listeners the input drops what the display sends: keys, text, the
// pointer and focus changes; size changes and the close request still come through.
TEST_F(RenderWndWin32Test, AWindowThatTakesNoDisplayInputKeepsOnlyItsOwnMessages)
{
    EXPECT_TRUE(window->isTakingDisplayInput());
    window->setTakesDisplayInput(false);
    post(MessageType::SetFocus);
    post(MessageType::KillFocus);
    post(MessageType::MouseMove, 0, makeLParam(10, 20));
    post(MessageType::LeftButtonDown, 0, makeLParam(11, 21));
    post(MessageType::LeftButtonUp, 0, makeLParam(11, 21));
    post(MessageType::RightButtonDown, 0, makeLParam(1, 2));
    post(MessageType::MiddleButtonUp, 0, makeLParam(1, 2));
    post(MessageType::KeyDown, 13, KeyFlags::RepeatCountOne);
    post(MessageType::Char, 'a');
    post(MessageType::KeyUp, 13);
    post(MessageType::SysKeyDown, Vk::F4, KeyFlags::AltDown, KeyModifiers::Alt);
    post(MessageType::Size, SizeRestored, makeLParam(320, 200));
    window->pumpMessages();
    EXPECT_EQ(handler.log, (std::vector<std::string>{"resized 320x200"}));
    EXPECT_EQ(window->getMouseX(), 0);
    system.renderFrame();
    EXPECT_EQ(system.getWindows().size(), 1u) << "Alt+F4 from the display closes nothing";

    // What the owner posts itself, marked as such, comes through as the display's input would.
    for (const MessageType type : {MessageType::MouseMove, MessageType::LeftButtonDown, MessageType::MouseMove,
                                   MessageType::LeftButtonUp})
    {
        WindowMessage message{window->getHandle(), type, 0, makeLParam(11, 21), 0};
        message.injected = true;
        windows->postMessage(message);
    }
    window->pumpMessages();
    EXPECT_EQ(notices(), (std::vector<std::string>{"resized 320x200", "move 11,21 stored 11,21",
                                                   "ldown 11,21 stored 11,21", "move 11,21 stored 11,21",
                                                   "lup 11,21 stored 11,21"}));

    window->setTakesDisplayInput(true);
    handler.log.clear();
    post(MessageType::LeftButtonDown, 0, makeLParam(12, 22));
    window->pumpMessages();
    EXPECT_EQ(notices(), (std::vector<std::string>{"ldown 12,22 stored 11,21"}));
}

TEST_F(RenderWndWin32Test, CloseIsNotForwardedAndTheWindowLeavesAtTheEndOfTheFrame)
{
    post(MessageType::Close);
    window->pumpMessages();
    EXPECT_TRUE(windows->isWindow(window->getHandle()));
    ASSERT_EQ(system.getWindows().size(), 1u);

    system.renderFrame();
    EXPECT_TRUE(system.getWindows().empty());
    EXPECT_TRUE(quitRequested());
    // The game's own reference keeps the desktop window until it lets go.
    EXPECT_TRUE(windows->isWindow(window->getHandle()));
    const WindowHandle handle = window->getHandle();
    window.reset();
    EXPECT_FALSE(windows->isWindow(handle));
}

TEST_F(RenderWndWin32Test, SizeChangesAreTakenOnceTheSizeMoveEnds)
{
    CountingTimer timer;
    frameTimer = &timer;

    post(MessageType::EnterSizeMove);
    window->pumpMessages();
    EXPECT_TRUE(timer.hold);
    window->setClientSize(300, 150);   // sends its size at once, ignored while moving
    EXPECT_TRUE(notices().empty());
    EXPECT_EQ(window->getClientWidth(), 0u);

    post(MessageType::ExitSizeMove);
    window->pumpMessages();
    EXPECT_EQ(notices(), (std::vector<std::string>{"resized 300x150"}));
    EXPECT_FALSE(timer.hold);
    EXPECT_EQ(timer.resets, 1);

    // Without a size-move every size change is taken at once.
    handler.log.clear();
    window->setClientSize(200, 100);
    EXPECT_EQ(notices(), (std::vector<std::string>{"resized 200x100"}));
    EXPECT_EQ(timer.resets, 2);
    EXPECT_EQ(windows->clientRect(window->getHandle()), (Rect{0, 0, 200, 100}));
}

TEST_F(RenderWndWin32Test, MinimisingReportsAnEmptyClientArea)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = window->getHandle();
    event.window.event = SDL_WINDOWEVENT_MINIMIZED;
    SDL_PushEvent(&event);
    window->pumpMessages();
    EXPECT_EQ(notices(), (std::vector<std::string>{"resized 0x0"}));

    handler.log.clear();
    event.window.event = SDL_WINDOWEVENT_RESTORED;
    SDL_PushEvent(&event);
    window->pumpMessages();
    EXPECT_EQ(notices(), (std::vector<std::string>{"resized 320x200"}));
}

TEST_F(RenderWndWin32Test, TheClipFlagConfinesThePointerWhileFocused)
{
    post(MessageType::SetFocus);
    post(MessageType::KillFocus);
    window->pumpMessages();
    EXPECT_EQ(handler.log, (std::vector<std::string>{"focus", "unfocus"}));
    EXPECT_FALSE(windows->cursorClip());

    window->clipCursor = true;
    post(MessageType::SetFocus);
    window->pumpMessages();
    ASSERT_TRUE(windows->cursorClip());
    EXPECT_EQ(*windows->cursorClip(), windows->windowRect(window->getHandle()));
    post(MessageType::KillFocus);
    window->pumpMessages();
    EXPECT_FALSE(windows->cursorClip());

    post(MessageType::SetFocus);
    window->pumpMessages();
    ASSERT_TRUE(windows->cursorClip());
    system.removeWindow(window.get());
    system.renderFrame();
    window.reset();
    EXPECT_FALSE(windows->cursorClip());
}

TEST_F(RenderWndWin32Test, CursorPositionIsInClientCoordinates)
{
    // Asked of the X server itself: SDL answers a cached global position until it sees pointer events.
    // The pointer is shared with other tests on the same display; one of a few tries must land.
    // A corner no other test's window uses, so the pointer left there reaches none of them.
    windows->setWindowPos(window->getHandle(), ZOrder::Unchanged, 900, 700, 0, 0,
                          WindowPosFlags::NoSize | WindowPosFlags::NoZOrder);
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const Rect frame = windows->windowRect(window->getHandle());
    bool placed = false;
    for (int attempt = 0; attempt < 3 && !placed; ++attempt)
    {
        window->setCursorPos(5, 6);
        ::Window root = 0, child = 0;
        int x = 0, y = 0, windowX = 0, windowY = 0;
        unsigned mask = 0;
        XQueryPointer(display, DefaultRootWindow(display), &root, &child, &x, &y, &windowX, &windowY, &mask);
        placed = x == frame.left + 5 && y == frame.top + 6;
    }
    XCloseDisplay(display);
    EXPECT_TRUE(placed);
}

TEST_F(RenderWndWin32Test, AWindowThatCannotBeMadeThrows)
{
    EXPECT_THROW(boost::intrusive_ptr<RenderWndWin32>(new RenderWndWin32(L"empty", 0, 0, 0, 0)), WindowError);
}
