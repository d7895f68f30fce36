/*
 * Drives the window system through synthetic SDL events and direct calls, checking the messages it
 * produces. The fixture registers a class whose procedure records every message it is handed, and
 * creates a visible 320 by 240 window at 10, 20. Tests then push SDL events and drain the window's
 * queue with peekMessage, comparing types, wParam and the coordinates packed in lParam. Tests that
 * call setWindowPos or defWindowProc read the recorded list instead, because those messages reach
 * the procedure during the call and are never queued. One test feeds real input through the XTest
 * extension to check the display's timestamps. The recorded list is shared by all tests, so SetUp
 * and TearDown both clear it.
 */
#include "platform/Clock.h"
#include "platform/window/VirtualKey.h"
#include "platform/window/WindowSystem.h"

#include "support/DisplayTest.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

using namespace Platform;

namespace
{
// Filled by recordingProcedure during sends and dispatches; queued messages reach it only when
// dispatched.
std::vector<WindowMessage> received;

// Close is answered with 0 and not passed on, so dispatching Close leaves the window alive; only
// defWindowProc destroys it, which CloseDestroysOnlyThroughTheDefaultProcedure relies on.
std::intptr_t recordingProcedure(const WindowMessage& message)
{
    received.push_back(message);
    if (message.type == MessageType::Close)
        return 0;
    return WindowSystem::instance().defWindowProc(message);
}

class WindowSystemTest : public DisplayTest
{
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        // On a skip or a fatal failure, system stays null, so TearDown touches nothing.
        if (IsSkipped() || HasFatalFailure())
            return;
        system = &WindowSystem::instance();
        system->registerClass(WindowClass{"TEST_CLASS", &recordingProcedure, ClassCursor::Transparent});
        window = system->createWindow("TEST_CLASS", "test", WindowStyle::Visible | WindowStyle::Caption, 10, 20,
                                      320, 240);
        ASSERT_NE(window, 0u);
        // Draining the queue, then clearing what the procedure saw during creation, leaves each
        // test with only its own messages.
        drain(window);
        received.clear();
    }

    void TearDown() override
    {
        if (system)
        {
            // Releases any cursor clip first, so it cannot outlast the test; other is destroyed
            // too in case a test made a second window.
            system->clipCursor(nullptr);
            system->destroyWindow(window);
            system->destroyWindow(other);
        }
        received.clear();
    }

    // Every queued message of the window, leaving out the focus changes and exposures the X server makes
    // on its own.
    std::vector<WindowMessage> drain(WindowHandle handle, bool keepFocus = false)
    {
        std::vector<WindowMessage> messages;
        WindowMessage message;
        // Loops until peekMessage reports nothing left for this handle, so a call also serves to
        // empty the queue.
        while (system->peekMessage(handle, message))
            if (keepFocus || (message.type != MessageType::SetFocus && message.type != MessageType::KillFocus &&
                              message.type != MessageType::Paint))
                messages.push_back(message);
        return messages;
    }

    // SDL_PushEvent returns 1 only when the event was queued; any other result fails the test with
    // SDL's error text.
    void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    SDL_Event key(Uint32 type, SDL_Scancode scancode, Uint16 mod = KMOD_NONE, Uint8 repeat = 0)
    {
        SDL_Event event{};
        event.type = type;
        // The window handle is put straight into SDL's window id field, and the routing tests
        // expect the event to reach this window.
        event.key.windowID = window;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        // A nonzero repeat marks an auto-repeat, which the system reports with the WasDown flag
        // set.
        event.key.repeat = repeat;
        event.key.keysym.scancode = scancode;
        event.key.keysym.mod = mod;
        return event;
    }

    SDL_Event text(const char* utf8)
    {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        event.text.windowID = window;
        // SDL_strlcpy truncates to the fixed text buffer and always terminates it.
        SDL_strlcpy(event.text.text, utf8, sizeof(event.text.text));
        return event;
    }

    SDL_Event mouse(Uint32 type, WindowHandle target, int x, int y, Uint8 button = 0)
    {
        SDL_Event event{};
        event.type = type;
        // Motion and button events live in different members of the SDL union, so the target and
        // position go to whichever member the type uses.
        if (type == SDL_MOUSEMOTION)
        {
            event.motion.windowID = target;
            event.motion.x = x;
            event.motion.y = y;
        }
        else
        {
            event.button.windowID = target;
            event.button.button = button;
            event.button.x = x;
            event.button.y = y;
        }
        return event;
    }

    SDL_Event windowEvent(WindowHandle target, SDL_WindowEventID id, int data1 = 0, int data2 = 0)
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = target;
        event.window.event = id;
        event.window.data1 = data1;
        event.window.data2 = data2;
        return event;
    }

    WindowSystem* system = nullptr;
    WindowHandle window = 0;
    // Zero unless a test makes a second window.
    WindowHandle other = 0;
};
}

TEST_F(WindowSystemTest, KeysBecomeKeyMessagesAndAltCombinationsSystemKeys)
{
    // Eight events give seven messages: Mute maps to key 0 and produces none.
    push(key(SDL_KEYDOWN, SDL_SCANCODE_A));
    // The repeat of A arrives as a KeyDown with WasDown set.
    push(key(SDL_KEYDOWN, SDL_SCANCODE_A, KMOD_NONE, 1));
    push(key(SDL_KEYUP, SDL_SCANCODE_A));
    // Alt held turns X into a SysKeyDown; F10 alone and the Alt key itself are system keys too.
    push(key(SDL_KEYDOWN, SDL_SCANCODE_X, KMOD_LALT));
    push(key(SDL_KEYDOWN, SDL_SCANCODE_F10));
    push(key(SDL_KEYUP, SDL_SCANCODE_F10));
    push(key(SDL_KEYDOWN, SDL_SCANCODE_LALT, KMOD_LALT));
    push(key(SDL_KEYDOWN, SDL_SCANCODE_MUTE));

    const auto messages = drain(window);
    const struct
    {
        MessageType type;
        unsigned key;
        bool wasDown;
    } expected[] = {
        {MessageType::KeyDown, 'A', false},   {MessageType::KeyDown, 'A', true}, {MessageType::KeyUp, 'A', true},
        {MessageType::SysKeyDown, 'X', false}, {MessageType::SysKeyDown, Vk::F10, false},
        {MessageType::SysKeyUp, Vk::F10, true}, {MessageType::SysKeyDown, Vk::Menu, false},
    };
    // Checked before indexing, so a missing message fails here and does not read past the end.
    ASSERT_EQ(messages.size(), std::size(expected));
    for (std::size_t i = 0; i < messages.size(); ++i)
    {
        EXPECT_EQ(messages[i].type, expected[i].type) << i;
        EXPECT_EQ(messages[i].wParam, expected[i].key) << i;
        EXPECT_EQ((messages[i].lParam & KeyFlags::WasDown) != 0, expected[i].wasDown) << i;
    }
    // The Alt+X message is the fourth one, and it carries the AltDown flag in lParam.
    EXPECT_NE(messages[3].lParam & KeyFlags::AltDown, 0);
}

TEST_F(WindowSystemTest, TextArrivesAsUtf16UnitsWithSurrogatePairs)
{
    // Four characters give five UTF-16 units: the last one lies outside the basic plane and
    // becomes the surrogate pair 0xD83D, 0xDE00.
    push(text(u8"a\u00e9\u20ac\U0001F600"));
    // AltGr+Q on a German layout types '@' and reports the right Alt held.
    push(key(SDL_KEYDOWN, SDL_SCANCODE_Q, KMOD_RALT | KMOD_MODE));
    push(text("@"));
    push(key(SDL_KEYUP, SDL_SCANCODE_Q));
    push(text("q"));
    const auto messages = drain(window);

    const std::vector<std::uintptr_t> units = {'a', 0xE9, 0x20AC, 0xD83D, 0xDE00};
    // After the five units come the SysKeyDown of Q, the '@' character, the KeyUp and the 'q'
    // character.
    ASSERT_EQ(messages.size(), units.size() + 4);
    for (std::size_t i = 0; i < units.size(); ++i)
    {
        EXPECT_EQ(messages[i].type, MessageType::Char);
        EXPECT_EQ(messages[i].wParam, units[i]);
    }
    // The key itself is a system key, but the text it typed is an ordinary character.
    EXPECT_EQ(messages[units.size()].type, MessageType::SysKeyDown);
    EXPECT_EQ(messages[units.size() + 1].type, MessageType::Char);
    EXPECT_EQ(messages[units.size() + 1].wParam, std::uintptr_t('@'));
    // The typed character still carries the Alt modifier that was held when it was typed.
    EXPECT_NE(messages[units.size() + 1].modifiers & KeyModifiers::Alt, 0u);
    EXPECT_EQ(messages.back().type, MessageType::Char);
}

// translateMessage returns true only when it makes a character. Control with a letter gives that
// letter's place in the alphabet (C gives 3, A gives 1, with Shift or without), while Control with
// Alt, a bare letter and an arrow key give none.
TEST_F(WindowSystemTest, TranslateMakesTheControlCharactersBeforeTheNextMessage)
{
    const struct
    {
        unsigned key;
        unsigned modifiers;
        unsigned character;   // 0: none
    } cases[] = {
        {Vk::Back, 0, 8},   {Vk::Tab, 0, 9},    {Vk::Return, 0, 13}, {Vk::Escape, 0, 27},
        {'C', KeyModifiers::Control, 3},        {'A', KeyModifiers::Control | KeyModifiers::Shift, 1},
        {'C', 0, 0},        {'C', KeyModifiers::Control | KeyModifiers::Alt, 0}, {Vk::Left, 0, 0},
    };
    for (const auto& c : cases)
    {
        const WindowMessage down{window, MessageType::KeyDown, c.key, KeyFlags::RepeatCountOne, c.modifiers};
        // The KeyUp is posted first, so finding the Char ahead of it in the queue shows the
        // character goes before the next message.
        system->postMessage(WindowMessage{window, MessageType::KeyUp, c.key, 0, c.modifiers});
        EXPECT_EQ(system->translateMessage(down), c.character != 0) << c.key;
        const auto messages = drain(window);
        if (c.character)
        {
            ASSERT_EQ(messages.size(), 2u);
            EXPECT_EQ(messages[0].type, MessageType::Char);
            EXPECT_EQ(messages[0].wParam, c.character);
        }
        else
            ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages.back().type, MessageType::KeyUp);
    }
    const WindowMessage sysDown{window, MessageType::SysKeyDown, Vk::Return, KeyFlags::AltDown, KeyModifiers::Alt};
    // A SysKeyDown makes no character, even for Return.
    EXPECT_FALSE(system->translateMessage(sysDown));
}

// Input comes in client coordinates. A press or a hover outside the client is not the game's; a release
// is never lost (it ends what its press began), nor is a move while a button is held: they are taken at
// the client's nearest edge. Each carries the moment it was read at least, in order.
TEST_F(WindowSystemTest, MouseMessagesUseClientCoordinatesAndAReleaseOutsideIsTakenAtTheEdge)
{
    // Tracing the events: the move to (5,7) and the left press at (319,239) are inside the 320 by
    // 240 client, and so are the right release and the middle press. The X1 press gives no
    // message. The move to (320,10) with no button held is outside and dropped, and so is the left
    // press at (-1,10). The held move to (400,-30) is clamped to (319,0), and the release at
    // (10,240) to (10,239). That makes six messages.
    push(mouse(SDL_MOUSEMOTION, window, 5, 7));
    push(mouse(SDL_MOUSEBUTTONDOWN, window, 319, 239, SDL_BUTTON_LEFT));
    push(mouse(SDL_MOUSEBUTTONUP, window, 1, 2, SDL_BUTTON_RIGHT));
    push(mouse(SDL_MOUSEBUTTONDOWN, window, 3, 4, SDL_BUTTON_MIDDLE));
    push(mouse(SDL_MOUSEBUTTONDOWN, window, 3, 4, SDL_BUTTON_X1));
    push(mouse(SDL_MOUSEMOTION, window, 320, 10));   // outside, no button held
    push(mouse(SDL_MOUSEBUTTONDOWN, window, -1, 10, SDL_BUTTON_LEFT));
    SDL_Event held = mouse(SDL_MOUSEMOTION, window, 400, -30);
    held.motion.state = SDL_BUTTON_LMASK;
    push(held);
    push(mouse(SDL_MOUSEBUTTONUP, window, 10, 240, SDL_BUTTON_LEFT));

    const auto messages = drain(window);
    ASSERT_EQ(messages.size(), 6u);
    struct Expected
    {
        MessageType type;
        unsigned x;
        unsigned y;
    };
    const Expected expected[] = {{MessageType::MouseMove, 5, 7},        {MessageType::LeftButtonDown, 319, 239},
                                 {MessageType::RightButtonUp, 1, 2},    {MessageType::MiddleButtonDown, 3, 4},
                                 {MessageType::MouseMove, 319, 0},      {MessageType::LeftButtonUp, 10, 239}};
    // Times must be positive and never go backwards.
    double previous = 0.0;
    for (std::size_t i = 0; i < messages.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(messages[i].type, expected[i].type);
        EXPECT_EQ(lowWord(messages[i].lParam), expected[i].x);
        EXPECT_EQ(highWord(messages[i].lParam), expected[i].y);
        EXPECT_GT(messages[i].time, 0.0);
        EXPECT_GE(messages[i].time, previous);
        previous = messages[i].time;
    }
}

// A hand's press, move and release that the game reads at once, as a slow frame does: each message
// carries the display's own time of its input, as far apart as the hand made them, not the moment they
// were read.
TEST_F(WindowSystemTest, AHandsInputCarriesTheDisplaysOwnTimes)
{
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    ASSERT_TRUE(XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor));
    int left = 0, top = 0;
    // XTest moves the pointer in screen coordinates, so client offsets are added to the window's
    // position.
    SDL_GetWindowPosition(system->sdlWindow(window), &left, &top);
    // Each act is made between the two readings of our clock that it returns, then the hand pauses.
    const auto hand = [display](auto act, int pauseMilliseconds) {
        const double before = steadyClock().seconds();
        act();
        XSync(display, False);
        const double after = steadyClock().seconds();
        std::this_thread::sleep_for(std::chrono::milliseconds(pauseMilliseconds));
        return std::make_pair(before, after);
    };
    // The first move brings the pointer into the window; its messages are drained so that only
    // later input is judged.
    hand([&] { XTestFakeMotionEvent(display, -1, left + 40, top + 40, 0); }, 100);
    drain(window);
    // A move read as soon as it is made tells how the display's clock stands to ours, as the moves of
    // play do long before a hand's click. On a busy machine any one of them may be read late: the clock
    // keeps the quickest read.
    for (int i = 0; i < 5; ++i)
    {
        hand([&] { XTestFakeMotionEvent(display, -1, left + 42 + i, top + 40, 0); }, 0);
        drain(window);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const auto pressed = hand([&] { XTestFakeButtonEvent(display, 1, True, 0); }, 60);
    const auto moved = hand([&] { XTestFakeMotionEvent(display, -1, left + 50, top + 45, 0); }, 60);
    // The hand's input is read well after the quickest of those moves was, so that one still sets the
    // clock: a calibration read up to this late costs nothing.
    const auto released = hand([&] { XTestFakeButtonEvent(display, 1, False, 0); }, 250);
    XCloseDisplay(display);

    const std::vector<WindowMessage> messages = drain(window);
    // Scans from the end because the calibration moves are MouseMove messages too; the last one is
    // the hand's move to (50,45).
    const auto last = [&messages](MessageType type) {
        const auto found = std::find_if(messages.rbegin(), messages.rend(),
                                        [type](const WindowMessage& m) { return m.type == type; });
        return found == messages.rend() ? nullptr : &*found;
    };
    const WindowMessage* down = last(MessageType::LeftButtonDown);
    const WindowMessage* move = last(MessageType::MouseMove);
    const WindowMessage* up = last(MessageType::LeftButtonUp);
    ASSERT_TRUE(down && move && up) << messages.size() << " messages";
    // The display's times are whole milliseconds.
    const double slack = 0.002;
    // The up-minus-down interval must lie between the shortest and longest gaps the readings
    // allow. Say pressed is read at 10.000 and 10.001 and released at 10.120 and 10.121: then
    // up->time - down->time must be between 0.119 - 0.002 and 0.121 + 0.002.
    EXPECT_GE(up->time - down->time, released.first - pressed.second - slack);
    EXPECT_LE(up->time - down->time, released.second - pressed.first + slack);
    EXPECT_GE(move->time - down->time, moved.first - pressed.second - slack);
    EXPECT_LE(move->time - down->time, moved.second - pressed.first + slack);
}

TEST_F(WindowSystemTest, EachWindowTakesOnlyItsOwnMessages)
{
    other = system->createWindow("TEST_CLASS", "other", WindowStyle::Visible | WindowStyle::Caption, 400, 20, 100,
                                 100);
    ASSERT_NE(other, 0u);
    // Drops the second window's creation messages, so only the pushed click remains for it.
    drain(other);
    push(mouse(SDL_MOUSEBUTTONDOWN, other, 1, 1, SDL_BUTTON_LEFT));
    // The key event is built for the first window, so it must not appear in the other's queue.
    push(key(SDL_KEYDOWN, SDL_SCANCODE_B));

    const auto mine = drain(window);
    ASSERT_EQ(mine.size(), 1u);
    EXPECT_EQ(mine[0].type, MessageType::KeyDown);
    const auto theirs = drain(other);
    ASSERT_EQ(theirs.size(), 1u);
    EXPECT_EQ(theirs[0].type, MessageType::LeftButtonDown);
    EXPECT_EQ(theirs[0].window, other);
}

TEST_F(WindowSystemTest, MinimiseReportsAnEmptyClientUntilRestored)
{
    // Minimising is reported as a Size message with SizeMinimized, and the client rect then reads
    // as empty.
    push(windowEvent(window, SDL_WINDOWEVENT_MINIMIZED));
    auto messages = drain(window);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].type, MessageType::Size);
    EXPECT_EQ(messages[0].wParam, SizeMinimized);
    EXPECT_TRUE(system->isIconic(window));
    EXPECT_EQ(system->clientRect(window), (Rect{0, 0, 0, 0}));

    // Restoring sends the full 320 by 240 size, packed as width in the low word and height in the
    // high word.
    push(windowEvent(window, SDL_WINDOWEVENT_RESTORED));
    messages = drain(window);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].type, MessageType::Size);
    EXPECT_EQ(lowWord(messages[0].lParam), 320u);
    EXPECT_EQ(highWord(messages[0].lParam), 240u);
    EXPECT_FALSE(system->isIconic(window));
    EXPECT_EQ(system->clientRect(window), (Rect{0, 0, 320, 240}));
}

TEST_F(WindowSystemTest, FocusAndCloseBecomeMessages)
{
    push(windowEvent(window, SDL_WINDOWEVENT_FOCUS_GAINED));
    push(windowEvent(window, SDL_WINDOWEVENT_FOCUS_LOST));
    push(windowEvent(window, SDL_WINDOWEVENT_CLOSE));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    // The tests share one display: another test's new window takes the focus whenever it likes, so
    // the X server's own focus changes may come before ours and after them, as this one does.
    push(windowEvent(window, SDL_WINDOWEVENT_FOCUS_LOST));

    // Focus messages are kept here because they are what this test checks.
    const auto messages = drain(window, true);
    std::vector<MessageType> types;
    for (const auto& message : messages)
        types.push_back(message.type);
    const std::vector<MessageType> ours{MessageType::SetFocus, MessageType::KillFocus, MessageType::Close};
    EXPECT_NE(std::search(types.begin(), types.end(), ours.begin(), ours.end()), types.end())
        << "the pushed events come as one run of messages, in their order";
    // A single Close shows the pushed SDL_QUIT adds no second Close to this window's queue.
    EXPECT_EQ(std::count(types.begin(), types.end(), MessageType::Close), 1);
}

TEST_F(WindowSystemTest, AnExposedWindowIsToldToShowItsPictureAgain)
{
    push(windowEvent(window, SDL_WINDOWEVENT_EXPOSED));
    const auto messages = drain(window, true);
    // any_of is used because the server may add Paint messages of its own.
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(),
                            [](const WindowMessage& message) { return message.type == MessageType::Paint; }));
}

TEST_F(WindowSystemTest, ResizingSendsTheSizeAtOnceAndFramesHaveNoThickness)
{
    // The Size message reaches the procedure during setWindowPos, not through the queue.
    system->setWindowPos(window, ZOrder::Unchanged, 0, 0, 200, 150, WindowPosFlags::NoZOrder | WindowPosFlags::NoMove);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].type, MessageType::Size);
    EXPECT_EQ(lowWord(received[0].lParam), 200u);
    EXPECT_EQ(highWord(received[0].lParam), 150u);
    EXPECT_EQ(system->clientRect(window), (Rect{0, 0, 200, 150}));
    // Rect is left, top, right, bottom: with NoMove the window stays at 10, 20, so its right and
    // bottom are 10 + 200 and 20 + 150.
    EXPECT_EQ(system->windowRect(window), (Rect{10, 20, 210, 170}));
    // adjustWindowRect returns its input unchanged, so the frame adds nothing around the client.
    EXPECT_EQ(system->adjustWindowRect(Rect{0, 0, 200, 150}, system->windowStyle(window)), (Rect{0, 0, 200, 150}));

    // SDL's own notice of that change brings nothing new.
    drain(window);
    received.clear();
    // The size is unchanged, so no Size message is sent. Without NoMove, the window moves to 0, 0.
    system->setWindowPos(window, ZOrder::Topmost, 0, 0, 200, 150, WindowPosFlags::FrameChanged);
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(system->isTopmost(window));
    EXPECT_EQ(system->windowRect(window), (Rect{0, 0, 200, 150}));
}

TEST_F(WindowSystemTest, CloseDestroysOnlyThroughTheDefaultProcedure)
{
    // The recording procedure swallows Close, so the window survives.
    system->dispatchMessage(WindowMessage{window, MessageType::Close, 0, 0, 0});
    EXPECT_TRUE(system->isWindow(window));

    // Alt+F4 reaches the default procedure as a system key and asks the window to close.
    system->defWindowProc(WindowMessage{window, MessageType::SysKeyDown, Vk::F4, KeyFlags::AltDown, KeyModifiers::Alt});
    const auto messages = drain(window);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].type, MessageType::Close);

    received.clear();
    // The default procedure destroys the window on Close. The Destroy message reaches the
    // procedure at once, and nothing is left queued for the handle.
    system->defWindowProc(messages[0]);
    EXPECT_FALSE(system->isWindow(window));
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].type, MessageType::Destroy);
    WindowMessage message;
    EXPECT_FALSE(system->peekMessage(window, message));
}

TEST_F(WindowSystemTest, PropertiesBelongToTheirWindow)
{
    int value = 0;
    // Properties are stored per window under a name; an unknown name reads as nullptr.
    system->setProperty(window, "WNDPTR", &value);
    EXPECT_EQ(system->property(window, "WNDPTR"), &value);
    EXPECT_EQ(system->property(window, "OTHER"), nullptr);
    system->destroyWindow(window);
    // Destroying the window drops its properties.
    EXPECT_EQ(system->property(window, "WNDPTR"), nullptr);
}

TEST_F(WindowSystemTest, FullScreenKeepsTheClientAndMapsTheMouseBack)
{
    // The real pointer rests where the stretched window shows a bar, so it adds no moves of its own.
    SDL_WarpMouseGlobal(0, 0);
    // Without NoMove, this also moves the window to 0, 0.
    system->setWindowPos(window, ZOrder::Unchanged, 0, 0, 512, 256, WindowPosFlags::NoZOrder);
    int desktopWidth = 0, desktopHeight = 0;
    system->setFullscreenPresentation(window, true);
    SDL_GetWindowSize(system->sdlWindow(window), &desktopWidth, &desktopHeight);
    SDL_Rect bounds{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &bounds), 0);
    ASSERT_EQ(desktopWidth, bounds.w);
    ASSERT_EQ(desktopHeight, bounds.h);
    drain(window);

    // In full screen the SDL window takes the desktop's size, but the client keeps its 512 by 256.
    EXPECT_EQ(system->clientRect(window), (Rect{0, 0, 512, 256}));
    // A 2:1 client on the desktop: full width, bars above and below.
    const Rect view = system->presentationRect(window, desktopWidth, desktopHeight);
    EXPECT_EQ(view.width(), desktopWidth);
    EXPECT_EQ(view.height(), desktopWidth / 2);
    EXPECT_EQ(view.top, (desktopHeight - desktopWidth / 2) / 2);

    // The middle of the picture maps back to the middle of the client, (256,128).
    push(mouse(SDL_MOUSEMOTION, window, view.left + view.width() / 2, view.top + view.height() / 2));
    // A press in the bar lies outside the picture and gives no message.
    push(mouse(SDL_MOUSEBUTTONDOWN, window, view.left, view.top - 1, SDL_BUTTON_LEFT));   // in the bar
    // A release in the bar below the picture ends the press: it is taken at the picture's bottom edge.
    push(mouse(SDL_MOUSEBUTTONUP, window, view.left + view.width() / 4, view.bottom + 5, SDL_BUTTON_LEFT));
    auto messages = drain(window);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(lowWord(messages[0].lParam), 256u);
    EXPECT_EQ(highWord(messages[0].lParam), 128u);
    EXPECT_EQ(messages[1].type, MessageType::LeftButtonUp);
    // A quarter of the picture's width maps to x 128, and y is clamped to the last row, 255.
    EXPECT_EQ(lowWord(messages[1].lParam), 128u);
    EXPECT_EQ(highWord(messages[1].lParam), 255u);

    system->setFullscreenPresentation(window, false);
    int width = 0, height = 0;
    SDL_GetWindowSize(system->sdlWindow(window), &width, &height);
    EXPECT_EQ(width, 512);
    EXPECT_EQ(height, 256);
    // Out of full screen, the presentation is the whole client again and no message is produced.
    EXPECT_EQ(system->presentationRect(window, 512, 256), (Rect{0, 0, 512, 256}));
    messages = drain(window);
    EXPECT_TRUE(messages.empty());
}

TEST_F(WindowSystemTest, CursorClipIsReleasedWithItsWindow)
{
    const Rect area = system->windowRect(window);
    system->clipCursor(&area);
    // cursorClip returns the clip rect while one is held and is empty after clipCursor(nullptr).
    ASSERT_TRUE(system->cursorClip());
    EXPECT_EQ(*system->cursorClip(), area);
    system->clipCursor(nullptr);
    EXPECT_FALSE(system->cursorClip());

    system->clipCursor(&area);
    // Destroying the window that was clipped to releases the clip.
    system->destroyWindow(window);
    EXPECT_FALSE(system->cursorClip());
}

TEST_F(WindowSystemTest, ShowCursorMovesACounter)
{
    // showCursor returns the counter after its change, so start is the value before the call. If
    // the counter was 0, true gives 1 and start 0; the next calls then give 0, -1 and 0.
    const int start = system->showCursor(true) - 1;
    EXPECT_EQ(system->showCursor(false), start);
    EXPECT_EQ(system->showCursor(false), start - 1);
    EXPECT_EQ(system->showCursor(true), start);
}

TEST_F(WindowSystemTest, DisplayModesAlwaysOfferTheGameSize)
{
    // The real mode list always includes 1024 by 768.
    const auto modes = system->displayModes();
    EXPECT_TRUE(std::any_of(modes.begin(), modes.end(),
                            [](const DisplayMode& mode) { return mode.width == 1024 && mode.height == 768; }));

    // A list set for testing replaces the real one as it is, so an empty one stays empty; nullopt
    // restores the real list.
    system->setDisplayModesForTesting(std::vector<DisplayMode>{});
    EXPECT_TRUE(system->displayModes().empty());
    system->setDisplayModesForTesting(std::nullopt);
}

TEST_F(WindowSystemTest, UnknownClassOrEmptySizeMakesNoWindow)
{
    // An unknown class, or a width of zero, gives handle 0.
    EXPECT_EQ(system->createWindow("NO_SUCH_CLASS", "x", WindowStyle::Visible, 0, 0, 10, 10), 0u);
    EXPECT_EQ(system->createWindow("TEST_CLASS", "x", WindowStyle::Visible, 0, 0, 0, 10), 0u);
    // Registering a class name that already exists fails, whatever the procedure and cursor.
    EXPECT_FALSE(system->registerClass(WindowClass{"TEST_CLASS", &recordingProcedure, ClassCursor::Arrow}));
}
