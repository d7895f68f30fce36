/*
 * Tests the machine's input path. processMouseInput, processKeyboardInput and processMouseMove
 * send events to the active states, whose reactions register prioritised handlers. The machine
 * then calls those handlers and adds its own steps, such as hiding the hint bubble and playing the
 * idle click sound on a left release. Other tests cover the cheat-key filter, focus changes, frame
 * numbering across machines, and how an update is cut at the moments of kept or timed input.
 * Further state charts check handler liveness, releases after a screen change, and shutdown
 * without exit hooks. Every check reads machine.log, where states, handlers and the machine's own
 * effects add lines.
 */
#include "TestMachine.h"

#include "engine/core/InputMoment.h"
#include "game/fsm/FsmEvents.h"
#include "game/fsm/KeptInput.h"
#include "game/fsm/PauseMenuEvents.h"
#include "game/fsm/ScenarioEvents.h"
#include "game/data/GameData.h"
#include "game/data/HintBottle.h"
#include "game/screens/HudEvents.h"
#include "support/MountedTree.h"
#include "support/TempDir.h"
#include "engine/render/RenderWnd.h"
#include "game/fsm/ScreenPresence.h"
#include "game/fsm/Tallyhook.h"

#include <boost/mpl/list.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/simple_state.hpp>
#include <boost/statechart/state.hpp>
#include <boost/statechart/transition.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sc = boost::statechart;
namespace mpl = boost::mpl;

namespace
{
struct Screen;
using Machine = TestMachine<Screen>;

// What the screen's handler does when asked.
enum class Answer
{
    None,       // registers no handler
    Decline,    // declines
    Accept,     // accepts quietly
    AcceptLoud, // accepts and plays an effects sound
};

// Logs the events it hears and answers mouse input with one prioritised handler.
struct Screen : sc::simple_state<Screen, Machine>
{
    // Each reaction logs the event it hears. The input events are forwarded, so the machine's own
    // steps after the states still run.
    typedef mpl::list<sc::custom_reaction<FsmEvents::MouseEvent>, sc::custom_reaction<FsmEvents::KeyboardEvent>,
                      sc::custom_reaction<FsmEvents::Update>, sc::custom_reaction<ScenarioEvents::RemoveTooltip>,
                      sc::custom_reaction<PauseMenuEvents::Open>,
                      sc::custom_reaction<FsmEvents::CheatSkipCurrentActivity>,
                      sc::custom_reaction<HudEvents::UpdateHintSelectionDialog>>
        reactions;

    sc::result react(const FsmEvents::MouseEvent& event)
    {
        Machine& machine = outermost_context();
        machine.log.push_back("mouse " + std::to_string(event.type));
        if (answer != Answer::None)
            machine.addPrioritizedHandler(makePrioritizedHandler(6, liveness, [&machine] {
                machine.log.push_back("handler");
                if (answer == Answer::AcceptLoud)
                    machine.playEffectsSound("sound/sfx/found");
                // Returns false only for Decline. Even so, the idle-sound cases below show that
                // declining and accepting quietly end the same way.
                return answer != Answer::Decline;
            }));
        return forward_event();
    }
    sc::result react(const FsmEvents::KeyboardEvent& event)
    {
        outermost_context().log.push_back("key " + std::to_string(event.type) + " " + std::to_string(event.key));
        return forward_event();
    }
    sc::result react(const FsmEvents::Update& event)
    {
        outermost_context().log.push_back("update " + std::to_string(event.frameNumber) + " " +
                                          std::to_string(event.seconds));
        return forward_event();
    }
    sc::result react(const ScenarioEvents::RemoveTooltip&)
    {
        outermost_context().log.push_back("removeTooltip");
        return forward_event();
    }
    sc::result react(const PauseMenuEvents::Open&)
    {
        outermost_context().log.push_back("pauseMenu");
        return discard_event();
    }
    sc::result react(const FsmEvents::CheatSkipCurrentActivity&)
    {
        outermost_context().log.push_back("cheatSkip");
        return discard_event();
    }

    sc::result react(const HudEvents::UpdateHintSelectionDialog&)
    {
        outermost_context().log.push_back("updateHintSelection");
        return discard_event();
    }

    // Static so each test case can set it before the input, without reaching the state instance
    // the machine owns.
    static Answer answer;
    StateLiveness liveness;
};
Answer Screen::answer = Answer::None;

class FsmInput : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Screen::answer = Answer::None;
        machine.initiate();
    }
    Machine machine;
    using Log = std::vector<std::string>;
};
}

// Type 1, the left release, is followed by hideHintBubble and removeHint(true). The idle click
// sound follows the handlers only while the cursor is the idle one, and only if no handler played
// an effects sound.
TEST_F(FsmInput, IdleClickSoundOnlyWhenNoEffectsSoundWasPlayed)
{
    const std::string idle = "sound sound/sfx/sfx_m_click_idle";
    struct Case
    {
        const char* what;
        Answer answer;
        bool idleCursor;
        Log expected;
    } cases[] = {
        {"click on empty ground", Answer::None, true,
         {"mouse 1", "hideHintBubble", "removeHint(true)", idle}},
        {"handler declines", Answer::Decline, true,
         {"mouse 1", "hideHintBubble", "removeHint(true)", "handler", idle}},
        {"handler accepts silently", Answer::Accept, true,
         {"mouse 1", "hideHintBubble", "removeHint(true)", "handler", idle}},
        {"handler plays its own sound", Answer::AcceptLoud, true,
         {"mouse 1", "hideHintBubble", "removeHint(true)", "handler", "sound sound/sfx/found"}},
        {"cursor is not the idle one", Answer::None, false, {"mouse 1", "hideHintBubble", "removeHint(true)"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        machine.log.clear();
        Screen::answer = c.answer;
        machine.idleCursor = c.idleCursor;
        machine.processMouseInput(1, 10, 20);
        EXPECT_EQ(machine.log, c.expected);
        // The suppression flag set by a loud handler does not outlast the input.
        EXPECT_FALSE(machine.clickSoundSuppressed);
    }
}

TEST_F(FsmInput, OnlyTheLeftButtonReleaseHidesBubblesAndClicks)
{
    // Every type other than 1 logs only the state's mouse line. With Answer::None no handler runs,
    // and no bubble, hint or sound step follows.
    for (int type : {0, 2, 3, 4, 5, 6})
    {
        machine.log.clear();
        machine.processMouseInput(type, 0, 0);
        EXPECT_EQ(machine.log, Log{"mouse " + std::to_string(type)});
    }
}

TEST_F(FsmInput, MouseMoveRemovesTheTooltipFirst)
{
    Screen::answer = Answer::Accept;
    machine.processMouseMove(3, 4);
    // A move first removes the tooltip and then arrives as mouse type 6, so the registered handler
    // runs for it.
    EXPECT_EQ(machine.log, (Log{"removeTooltip", "mouse 6", "handler"}));
}

TEST_F(FsmInput, KeyboardInputRunsTheHandlers)
{
    machine.processKeyboardInput(2, 112);
    EXPECT_EQ(machine.log, (Log{"key 2 112"}));
}

TEST_F(FsmInput, DeferredMouseEventIsNotProcessedAtOnce)
{
    machine.postDeferredMouseEvent(0, 1, 2);
    EXPECT_TRUE(machine.log.empty());
}

TEST_F(FsmInput, FocusLossSilencesSoundAtOnceAndOpensThePauseMenuAtTheNextDelivery)
{
    // Losing focus pauses sounds at once. The pause menu comes only from the next delivery, and it
    // still opens even though focus has returned by then.
    machine.processFocusChange(false);
    EXPECT_EQ(machine.log, (Log{"pause sounds"}));
    machine.processFocusChange(true);
    EXPECT_EQ(machine.log, (Log{"pause sounds", "resume sounds"}));
    machine.flushDeferredEvents();
    EXPECT_EQ(machine.log, (Log{"pause sounds", "resume sounds", "pauseMenu"}));
}

// The F1 press and release never reach the states as key lines, with or without cheats. With
// cheats the release after its press sends cheatSkip. The second release finds no held press and
// does nothing.
TEST_F(FsmInput, F1ReleasedAfterItsPressSkipsTheActivityOnlyWithCheats)
{
    const int f1 = 112;
    for (bool cheats : {true, false})
    {
        SCOPED_TRACE(cheats ? "cheats on" : "cheats off");
        machine.log.clear();
        machine.cheatsEnabled = cheats;
        machine.processKeyboardInput(0, f1);
        machine.processKeyboardInput(1, f1);
        machine.processKeyboardInput(1, f1); // its press was already used up
        EXPECT_EQ(machine.log, cheats ? Log{"cheatSkip"} : Log{});
        // Each release clears its key from the held set.
        EXPECT_TRUE(machine.heldCheatKeys.empty());
    }
}

TEST_F(FsmInput, AReleaseWithoutItsPressIsSwallowedAndDoesNothing)
{
    machine.cheatsEnabled = true;
    // True means the key event is swallowed.
    EXPECT_TRUE(machine.filterCheatKeys(1, 112));
    EXPECT_TRUE(machine.log.empty());
}

TEST_F(FsmInput, TheCheatKeysNeverReachTheStatesButTheirCharactersDo)
{
    machine.cheatsEnabled = true;
    // Per the message below, 115, 113 and 192 are F4, F2 and 192. Each press is recorded as held
    // until its release.
    for (int key : {115, 113, 192})
    {
        SCOPED_TRACE(key);
        machine.processKeyboardInput(0, key);
        EXPECT_EQ(machine.heldCheatKeys.count(key), 1u);
        machine.processKeyboardInput(1, key);
    }
    machine.processKeyboardInput(0, 112);
    EXPECT_TRUE(machine.log.empty()) << "F4, F2, 192 and a held F1 are kept from the states";
    // Type 2 events of the cheat keys reach the states, and so does the F3 press.
    machine.processKeyboardInput(2, 112);
    machine.processKeyboardInput(2, 192);
    machine.processKeyboardInput(0, 114); // F3 is a hidden-object scene's own
    EXPECT_EQ(machine.log, (Log{"key 2 112", "key 2 192", "key 0 114"}));
}

// A window that draws nothing, for a game data object built on an empty tree.
struct BlankWindow : RenderWnd
{
    bool begin() override { return true; }
    void end() override {}
    void setCursorPos(int, int) override {}
    void showCursor(bool) override {}
    void setClientSize(unsigned, unsigned) override {}
};

// With no game data yet, F2 does nothing. Once a game exists and cheats are on, any charge below 1
// is raised to 1 with the hint-ready sound. A full bottle only updates the hint selection. Without
// cheats, the charge and the log stay as they were.
TEST_F(FsmInput, F2InAGameWithCheatsFillsTheHintBottle)
{
    const int f2 = 113;
    machine.cheatsEnabled = true;
    machine.processKeyboardInput(0, f2);
    machine.processKeyboardInput(1, f2);
    EXPECT_TRUE(machine.log.empty()) << "outside a game F2 does nothing";

    TempDir empty;
    MountedTree tree({empty.path()});
    boost::intrusive_ptr<BlankWindow> window(new BlankWindow);
    // Assigns the global game data that F2 and makeTallyhookLevelName read.
    gameData = new GameData(*window);
    struct Case
    {
        float charge;
        bool cheats;
        Log log;
        float after;
    };
    const Case cases[] = {
        {0.0f, true, {"sound sound/sfx/sfx_hint_ready", "updateHintSelection"}, 1.0f},
        {0.99f, true, {"sound sound/sfx/sfx_hint_ready", "updateHintSelection"}, 1.0f},
        {1.0f, true, {"updateHintSelection"}, 1.0f},
        {0.0f, false, {}, 0.0f},
    };
    for (const Case& c : cases)
    {
        machine.log.clear();
        machine.cheatsEnabled = c.cheats;
        gameData->hintBottle->charge = c.charge;
        machine.processKeyboardInput(0, f2);
        machine.processKeyboardInput(1, f2);
        EXPECT_EQ(c.log, machine.log) << c.charge << (c.cheats ? " with cheats" : " without cheats");
        EXPECT_FLOAT_EQ(c.after, gameData->hintBottle->charge);
    }
    gameData->chapter = 3;
    // With chapter 3 the name becomes "1", then the chapter, then the given part, which gives
    // "130600".
    EXPECT_EQ(L"130600", makeTallyhookLevelName("0600")) << "the chapter of the game data";
    delete gameData;
    // The expectation shows that deleting the game data clears the global pointer.
    EXPECT_EQ(nullptr, gameData);
    EXPECT_EQ(L"110600", makeTallyhookLevelName("0600")) << "the first chapter while no game runs";
}

// Each update logs the current frame number and advances it by one. The second machine starts
// where the first stopped, so the counter is shared across machines.
TEST_F(FsmInput, FrameNumbersGoOnFromOneMachineToTheNext)
{
    const std::uint32_t first = machine.frameNumber;
    machine.update(0.0);
    machine.update(0.25);
    EXPECT_EQ(machine.log, (Log{"update " + std::to_string(first) + " 0.000000",
                                "update " + std::to_string(first + 1) + " 0.250000"}));
    EXPECT_EQ(machine.frameNumber, first + 2);
    Machine next;
    next.initiate();
    next.update(0.0);
    EXPECT_EQ(next.log.back(), "update " + std::to_string(first + 2) + " 0.000000")
        << "a later machine never sees a frame number again";
}

namespace
{
// Kept input at fixed moments; a hand-back logs its moment and takes the input, unless the screen is busy.
class KeptClicks : public KeptInput
{
public:
    KeptClicks(Machine& machine, std::vector<double> moments) : machine(machine), moments(std::move(moments)) {}

    std::optional<double> nextKeptMoment() const override
    {
        // The earliest moment still kept, or none when all have been handed back.
        return moments.empty() ? std::nullopt : std::optional<double>(moments.front());
    }
    bool handBackKept() override
    {
        // While busy, or with nothing kept, nothing is taken and the moment stays first in line.
        if (busy || moments.empty())
            return false;
        machine.log.push_back("hand back " + std::to_string(moments.front()) + " at " +
                              std::to_string(InputMoment::now()));
        moments.erase(moments.begin());
        return true;
    }

    bool busy = false;

private:
    Machine& machine;
    std::vector<double> moments;
};
}

// The frame ends at 11.0 and lasts 1.0 s, so it spans 10.0 to 11.0. It is cut at 10.25 and 10.5:
// 0.25, hand back, 0.25, hand back, then the remaining 0.5. The moment 12.0 lies beyond this frame
// and is not cut.
TEST_F(FsmInput, AFrameIsCutAtTheMomentsOfKeptInput)
{
    const std::uint32_t first = machine.frameNumber;
    const auto update = [&](std::uint32_t frame, const char* seconds) {
        return "update " + std::to_string(first + frame) + " " + seconds;
    };
    InputMoment::Scope frameMoment(11.0);
    KeptClicks kept(machine, {10.25, 10.5, 12.0});
    machine.keptInput = &kept;
    machine.update(1.0);
    EXPECT_EQ(machine.log, (Log{update(0, "0.250000"), "hand back 10.250000 at 10.250000", update(1, "0.250000"),
                                "hand back 10.500000 at 10.500000", update(2, "0.500000")}))
        << "input kept for a later frame waits for it";

    // A screen still busy at a kept moment takes it at the frame's end: the rest of the frame is not cut.
    machine.log.clear();
    // Frame 11.0 to 12.0 is cut at 11.25, but the busy hand-back fails, so the remaining 0.75 runs
    // as one piece and 11.5 is not cut.
    KeptClicks busy(machine, {11.25, 11.5});
    busy.busy = true;
    machine.keptInput = &busy;
    InputMoment::Scope nextFrame(12.0);
    machine.update(1.0);
    EXPECT_EQ(machine.log, (Log{update(3, "0.250000"), update(4, "0.750000")}));
    machine.keptInput = nullptr;
}

TEST_F(FsmInput, InputReadFromTheDisplayIsTakenAtItsMomentInTheNextFrame)
{
    const std::uint32_t first = machine.frameNumber;
    const auto update = [&](std::uint32_t frame, const char* seconds) {
        return "update " + std::to_string(first + frame) + " " + seconds;
    };
    KeptClicks screen(machine, {});
    machine.keptInput = &screen;
    {
        InputMoment::Scope frameMoment(10.0);
        machine.update(1.0);
    }
    // Read by the window after the frame that reached 10: a press and its release, a key, a move.
    const auto read = [&](TimedInput::Kind kind, int type, int x, double moment) {
        InputMoment::Scope inputMoment(moment);
        machine.receiveInput(kind, type, x, 0, true);
    };
    // These three inputs are read after the frame that ended at 10.0. The next frame, 10.0 to
    // 11.0, is cut at 10.25, 10.5 and 10.75, in steps of 0.25, with each input taken at its
    // moment.
    read(TimedInput::Kind::Mouse, 0, 1, 10.25);
    read(TimedInput::Kind::Mouse, 1, 1, 10.5);
    read(TimedInput::Kind::Keyboard, 0, 65, 10.75);
    machine.log.clear();
    InputMoment::Scope frameMoment(11.0);
    machine.update(1.0);
    EXPECT_EQ(machine.log, (Log{update(1, "0.250000"), "mouse 0", update(2, "0.250000"), "mouse 1", "hideHintBubble",
                                "removeHint(true)", "sound sound/sfx/sfx_m_click_idle", update(3, "0.250000"),
                                "key 0 65", update(4, "0.250000")}))
        << "each input in the update that reaches it, at its moment";

    // Read so late that the game's time has passed them: the first at once, the next as long after it as
    // the hand made it, which may be in the next frame.
    read(TimedInput::Kind::Mouse, 0, 1, 9.5);
    // Traced for frame 11.0 to 11.5: the first input, at 9.5, is taken at once at 11.0. The second
    // keeps its 0.25 gap, so it falls at 11.25. The third is 0.75 after the second, so it falls at
    // 12.0, at the very end of the following frame.
    read(TimedInput::Kind::Mouse, 1, 1, 9.75);
    read(TimedInput::Kind::Mouse, 0, 1, 10.5);
    machine.log.clear();
    {
        InputMoment::Scope nextFrame(11.5);
        machine.update(0.5);
    }
    EXPECT_EQ(machine.log, (Log{"mouse 0", update(5, "0.250000"), "mouse 1", "hideHintBubble", "removeHint(true)",
                                "sound sound/sfx/sfx_m_click_idle", update(6, "0.250000")}));
    machine.log.clear();
    {
        InputMoment::Scope nextFrame(12.0);
        machine.update(0.5);
    }
    EXPECT_EQ(machine.log, (Log{update(7, "0.500000"), "mouse 0", update(8, "0.000000")}))
        << "due 0.75 s after the release taken at 11.25";

    // Without a screen that takes input by moments, what the window reads is taken at once.
    machine.keptInput = nullptr;
    machine.log.clear();
    read(TimedInput::Kind::Mouse, 1, 1, 12.25);
    EXPECT_EQ(machine.log, (Log{"mouse 1", "hideHintBubble", "removeHint(true)", "sound sound/sfx/sfx_m_click_idle"}));
}

namespace
{
// Two screens shown at once, in two regions: a dialog over the HUD. Accepting in the dialog closes
// the whole screen, which destroys the HUD state whose handler waits for its turn.
struct Shown;
struct Closed;
struct DialogRegion;
struct HudRegion;
struct Close : sc::event<Close> {};
using LayeredMachine = TestMachine<Shown>;

// Both regions are entered together. Close leaves Shown as a whole, destroying both region states.
struct Shown : sc::simple_state<Shown, LayeredMachine, mpl::list<DialogRegion, HudRegion>>
{
    typedef sc::transition<Close, Closed> reactions;
};

struct Closed : sc::simple_state<Closed, LayeredMachine>
{
};

struct DialogRegion : sc::simple_state<DialogRegion, Shown::orthogonal<0>>
{
    typedef sc::custom_reaction<FsmEvents::MouseEvent> reactions;
    sc::result react(const FsmEvents::MouseEvent&)
    {
        LayeredMachine& machine = outermost_context();
        // Priority 2 comes before the HUD's 4. The tests in this file show that lower numbers are
        // called first.
        machine.addPrioritizedHandler(makePrioritizedHandler(2, liveness, [&machine] {
            machine.log.push_back("dialog closes");
            machine.processEvent(Close());
            return false; // declining after the close still must not reach the HUD
        }));
        return forward_event();
    }
    StateLiveness liveness;
};

struct HudRegion : sc::simple_state<HudRegion, Shown::orthogonal<1>>
{
    typedef sc::custom_reaction<FsmEvents::MouseEvent> reactions;
    sc::result react(const FsmEvents::MouseEvent&)
    {
        outermost_context().addPrioritizedHandler(
            makePrioritizedHandler(4, liveness, [this] { return note("hud asked"); }, [this] { note("hud skipped"); }));
        return forward_event();
    }
    bool note(const char* what)
    {
        outermost_context().log.push_back(what);
        return true;
    }
    StateLiveness liveness;
};
}

TEST(FsmInputLiveness, HandlerOfAStateDestroyedByAnEarlierHandlerIsNotCalled)
{
    LayeredMachine machine;
    // Turning off the idle cursor keeps the click-sound line out of the log.
    machine.idleCursor = false;
    machine.initiate();
    machine.processMouseInput(0, 5, 5);
    // The HUD state was destroyed by Close, so its handler is neither asked nor told it was
    // skipped.
    EXPECT_EQ(machine.log, (std::vector<std::string>{"dialog closes"}));
    EXPECT_NE(machine.state_cast<const Closed*>(), nullptr);
}

namespace
{
// Screens one after the other in one region (a cutscene, the loading screen, a location, a board whose
// press lifts a piece into an inner state) and a dialog in a region of its own over them. Every handler
// notes "<who> <type>" when it takes the input and "<who> passed <type>" when it is passed over.
struct Stage;
struct CutsceneShown;
struct LoadingShown;
struct SquareShown;
struct BoardShown;
struct Loose;
struct Lifted;
struct NoDialog;
struct DialogShown;
struct ShowLoading : sc::event<ShowLoading> {};
struct ShowSquare : sc::event<ShowSquare> {};
struct ShowBoard : sc::event<ShowBoard> {};
struct LiftPiece : sc::event<LiftPiece> {};
struct OpenDialog : sc::event<OpenDialog> {};
struct CloseDialog : sc::event<CloseDialog> {};
using ClickMachine = TestMachine<Stage>;

// Registers a handler that logs "<who> <type>" when it takes the input, and "<who> passed <type>"
// when it is passed over. The press on the loose board also defers LiftPiece, so the inner state
// changes only at the next flush.
template <class S>
void takeInput(S& state, const char* who, int priority, const FsmEvents::MouseEvent& event)
{
    ClickMachine& machine = state.outermost_context();
    const std::string name = who;
    const int type = event.type;
    machine.addPrioritizedHandler(makePrioritizedHandler(
        priority, state.liveness,
        [&machine, name, type] {
            machine.log.push_back(name + " " + std::to_string(type));
            // The piece is lifted by the next delivery, as a board's press hands on.
            if (type == 0 && name == "loose")
                machine.postDeferredEvent(LiftPiece());
            return true;
        },
        [&machine, name, type] { machine.log.push_back(name + " passed " + std::to_string(type)); }));
}

// Starts with the cutscene in region 0 and no dialog in region 1. Each Show event replaces
// whatever screen region 0 holds.
struct Stage : sc::simple_state<Stage, ClickMachine, mpl::list<CutsceneShown, NoDialog>>
{
    typedef mpl::list<sc::transition<ShowLoading, LoadingShown>, sc::transition<ShowSquare, SquareShown>,
                      sc::transition<ShowBoard, BoardShown>>
        reactions;
};

// A screen that notes the input it hears with a handler of the given priority.
template <class S, class Context>
struct InputScreen : sc::state<S, Context>
{
    typedef sc::state<S, Context> base_type;
    typedef sc::custom_reaction<FsmEvents::MouseEvent> reactions;
    // Each input screen holds a ScreenPresence built from the machine. The click cases below show
    // that a release is passed over once such a screen has changed since the press.
    explicit InputScreen(typename base_type::my_context context)
        : base_type(context), screen(this->outermost_context())
    {
    }
    sc::result react(const FsmEvents::MouseEvent& event)
    {
        takeInput(*this, S::who, S::priority, event);
        return this->forward_event();
    }
    StateLiveness liveness;
    ScreenPresence screen;
};

struct CutsceneShown : InputScreen<CutsceneShown, Stage::orthogonal<0>>
{
    using InputScreen::InputScreen;
    static constexpr const char* who = "cutscene";
    static const int priority = 0;
};

struct SquareShown : InputScreen<SquareShown, Stage::orthogonal<0>>
{
    // ShowSquare from SquareShown leaves the square and enters it again. The cases show this
    // counts as a new screen.
    typedef mpl::list<sc::custom_reaction<FsmEvents::MouseEvent>, sc::transition<ShowSquare, SquareShown>> reactions;
    using InputScreen::InputScreen;
    static constexpr const char* who = "square";
    static const int priority = 6;
};

// A screen that takes no input.
struct LoadingShown : sc::state<LoadingShown, Stage::orthogonal<0>>
{
    // Holds a ScreenPresence but registers no handler, so a press here is taken by nobody.
    explicit LoadingShown(my_context context) : my_base(context), screen(outermost_context()) {}
    ScreenPresence screen;
};

struct BoardShown : sc::state<BoardShown, Stage::orthogonal<0>, Loose>
{
    explicit BoardShown(my_context context) : my_base(context), screen(outermost_context()) {}
    ScreenPresence screen;
};

// The board's inner states hold no screen of their own.
struct Loose : sc::simple_state<Loose, BoardShown>
{
    typedef mpl::list<sc::custom_reaction<FsmEvents::MouseEvent>, sc::transition<LiftPiece, Lifted>> reactions;
    sc::result react(const FsmEvents::MouseEvent& event)
    {
        // Loose and Lifted hold no ScreenPresence, so the change from Loose to Lifted leaves the
        // board as the same screen.
        takeInput(*this, "loose", 6, event);
        return forward_event();
    }
    StateLiveness liveness;
};

struct Lifted : sc::simple_state<Lifted, BoardShown>
{
    typedef sc::custom_reaction<FsmEvents::MouseEvent> reactions;
    sc::result react(const FsmEvents::MouseEvent& event)
    {
        takeInput(*this, "lifted", 6, event);
        return forward_event();
    }
    StateLiveness liveness;
};

struct NoDialog : sc::simple_state<NoDialog, Stage::orthogonal<1>>
{
    typedef sc::transition<OpenDialog, DialogShown> reactions;
};

struct DialogShown : InputScreen<DialogShown, Stage::orthogonal<1>>
{
    typedef mpl::list<sc::custom_reaction<FsmEvents::MouseEvent>, sc::transition<CloseDialog, NoDialog>> reactions;
    using InputScreen::InputScreen;
    static constexpr const char* who = "dialog";
    static const int priority = 2;
};

// The handlers' notes of the log.
std::vector<std::string> handled(const ClickMachine& machine)
{
    std::vector<std::string> notes;
    for (const std::string& line : machine.log)
        if (line.find(' ') != std::string::npos && line.rfind("removeHint", 0) != 0)
            notes.push_back(line);
    return notes;
}
}

TEST(FsmClick, AReleaseReachesNoHandlerWhenTheScreenChangedSinceItsPress)
{
    struct Case
    {
        const char* what;
        std::vector<std::function<void(ClickMachine&)>> before;  // what is shown at the press
        std::vector<std::function<void(ClickMachine&)>> between; // what happens while the button is held
        std::vector<std::string> notes;
    };
    // Returns a step that processes the given event immediately.
    const auto show = [](auto event) { return [event](ClickMachine& machine) { machine.processEvent(event); }; };
    // Stands for the next frame: delivers the deferred events, such as LiftPiece.
    const auto frame = [](ClickMachine& machine) { machine.flushDeferredEvents(); };
    // Traced for the dialog closing: the press goes to the dialog (priority 2), and the square
    // (priority 6) is passed over. The dialog is gone by the release, and the square has changed
    // since the press, so the square is passed over again.
    const Case cases[] = {
        {"a click on one screen", {show(ShowSquare())}, {frame}, {"square 0", "square 1"}},
        {"the cutscene ends while the button is held", {}, {show(ShowSquare())}, {"cutscene 0", "square passed 1"}},
        {"pressed on the loading screen, released on the location after it",
         {show(ShowLoading())},
         {show(ShowSquare())},
         {"square passed 1"}},
        {"the location is entered again", {show(ShowSquare())}, {show(ShowSquare())}, {"square 0", "square passed 1"}},
        {"a dialog opens over the location", {show(ShowSquare())}, {show(OpenDialog())},
         {"square 0", "dialog passed 1", "square passed 1"}},
        {"the dialog closes", {show(ShowSquare()), show(OpenDialog())}, {show(CloseDialog())},
         {"dialog 0", "square passed 0", "square passed 1"}},
        {"a press lifts a piece: the lifted piece of the same board takes the release",
         {show(ShowBoard())},
         {frame},
         {"loose 0", "lifted 1"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ClickMachine machine;
        machine.idleCursor = false;
        machine.initiate();
        for (const auto& step : c.before)
            step(machine);
        machine.processMouseInput(0, 948, 36);
        for (const auto& step : c.between)
            step(machine);
        machine.processMouseInput(1, 948, 36);
        EXPECT_EQ(handled(machine), c.notes);
        // Whether the release is taken or passed over, the machine hides the bubble exactly once.
        EXPECT_EQ(std::count(machine.log.begin(), machine.log.end(), "hideHintBubble"), 1)
            << "a release passed over still hides the bubble";

        // The next click is whole on the screen now shown: one handler takes its release.
        machine.log.clear();
        machine.processMouseInput(0, 948, 36);
        machine.processMouseInput(1, 948, 36);
        const std::vector<std::string> notes = handled(machine);
        // Exactly one note is a taken release of type 1, so the screen now shown takes the whole
        // click.
        EXPECT_EQ(std::count_if(notes.begin(), notes.end(),
                                [](const std::string& note) {
                                    return note.find("passed") == std::string::npos && note.back() == '1';
                                }),
                  1);
    }
}

namespace
{
// A state that still uses the machine while it is destroyed at shutdown, and has an exit hook.
struct Lingering;
using ShutdownMachine = TestMachine<Lingering>;
// Global, because the state's destructor has no other way to report to the test.
std::vector<std::string> shutdownLog;

struct Lingering : sc::state<Lingering, ShutdownMachine>
{
    explicit Lingering(my_context context) : my_base(context) {}
    // Uses the machine while the state is being destroyed: it defers an event with a 64-character
    // script and reads the paused flag.
    ~Lingering() override
    {
        ShutdownMachine& machine = outermost_context();
        machine.postDeferredEvent(FsmEvents::ExecuteScript(std::string(64, 's')));
        shutdownLog.push_back(machine.paused ? "destroyed while paused" : "destroyed");
    }
    // Called when the state is left by a transition or by terminate.
    void exit() { shutdownLog.push_back("exit hook"); }
};
}

TEST(FsmShutdown, StatesAreDestroyedWhileTheMachineIsWholeAndWithoutExitHooks)
{
    shutdownLog.clear();
    auto machine = std::make_unique<ShutdownMachine>();
    machine->initiate();
    machine->paused = true;
    machine.reset();
    // Destroying the machine destroys the state without its exit hook, and the paused flag is
    // still readable by then.
    EXPECT_EQ(shutdownLog, (std::vector<std::string>{"destroyed while paused"}));

    shutdownLog.clear();
    ShutdownMachine terminated;
    terminated.initiate();
    terminated.terminate();
    // terminate runs the exit hook before the destructor.
    EXPECT_EQ(shutdownLog, (std::vector<std::string>{"exit hook", "destroyed"}))
        << "leaving the state any other way runs its exit hook";
}
