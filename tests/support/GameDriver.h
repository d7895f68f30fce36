#pragma once

// Plays the real game headless, frame by frame, for the tests of screens and minigames.
//
//   class SplashTest : public GameTest {};          // a fixture; skips without a display or a device
//
//   TEST_F(SplashTest, ClicksSkipTheSkippableSplashes)
//   {
//       Fsm& machine = game->start();               // the sample game, started as script/play starts it
//       game->click(500, 400);                      // input through the machine's window handlers
//       game->step(120);                            // 120 frames of game->frameTime seconds each
//       ASSERT_TRUE(game->skipSplashes());
//       game->moveMouse(300, 200);
//       game->step();
//       const ReadbackFrame frame = game->frame(); // the game window as drawn by the last frame
//       EXPECT_EQ(0xFFFFFFu, DrawRig::rgb(frame.at(300, 200)));
//       EXPECT_EQ(game->sounds(), (std::vector<std::string>{"sound/sfx/..."}));
//   }
//
// A test on data of its own passes its folders: `GameTest` takes them from `folders` (set in the
// fixture's constructor), or build `GameDriver driver({DrawRig::sampleResources(), myFolder})`.
// Each driver seeds the project generator, points the per-user data folder at a fresh temporary
// folder, and on the way out shuts the game down as the game does and puts back what the process
// shares between machines (the cursor request, the argument slots, the environment).

#include "support/DisplayTest.h"
#include "support/DrawRig.h"
#include "support/ReadbackFrame.h"
#include "support/TempDir.h"

#include "engine/core/TimerBoost.h"
#include "game/fsm/Fsm.h"
#include "game/fsm/Tallyhook.h"
#include "platform/Clock.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <string>
#include <vector>

class CameraGetter;
namespace Platform
{
enum class MessageType;
}
class SceneObject2d;
class SoundFx;
namespace Gamecore
{
struct InventoryObject;
}
namespace FsmStates
{
namespace HudStates
{
struct Visible;
}
}
namespace Gui
{
class GuiRoot;
}

class GameDriver
{
public:
    // The sample game's data as the game mounts it: the resources, then the localisation in front.
    static std::vector<std::string> sampleTree();

    // A level-tracking record as the outermost state heard it: "enter" or "exit", the reason's text
    // ("win", "skip", "user_request") for an exit.
    struct TrackingRecord
    {
        std::string what;
        std::wstring levelName;
        std::wstring kind;
        std::string reason;
        double playTime;
    };

    explicit GameDriver(const std::vector<std::string>& folders = sampleTree(), unsigned seed = 1);
    ~GameDriver();
    GameDriver(const GameDriver&) = delete;
    GameDriver& operator=(const GameDriver&) = delete;

    // False without a graphics device; whyNot() says why. Nothing else works then.
    bool ready() const { return rig.system() != nullptr; }
    const std::string& whyNot() const { return rig.whyNot(); }

    // The game's start-up: the global objects, the machine, the HUD resources and the cursors, then the
    // machine started. The window stays a window (the first start's full-screen request is dropped).
    Fsm& start();
    Fsm& machine() const;
    // The game's shutdown as the game does it at its end; the sounds, records and the per-user folder
    // stay for the test to look at. The destructor does it when the test did not.
    void shutDown();
    bool started() const { return session != nullptr; }
    // A player who quits and starts the game again: the game's shutdown, the process state put back,
    // and a new start on the same per-user data folder. The records go on.
    Fsm& restart();

    // Runs frames through the game's frame loop body, the clock moving by frameTime before each.
    void step(unsigned frames = 1);
    // As many whole frames as the seconds hold (at least one).
    void stepSeconds(double seconds);
    // Runs frames, shutting every book that opens meanwhile (a location's first visit may hand the
    // books over, which opens them one after the other).
    void stepClosingBooks(unsigned frames = 20);
    double frameTime = 1.0 / 60.0;
    // While set (the default), every step draws the game window, as a window that changes every frame
    // is drawn. Cleared, the steps draw only what the game itself draws: a still window is not drawn
    // again until something on it changes or the window system asks for it.
    bool drawEveryFrame = true;
    // Frames of the game window drawn since the start (the step's frames and those of frame()).
    std::uint64_t framesDrawn() const;
    // The window system's notice that the game window was uncovered: the window shows its picture again.
    void exposeWindow();
    // The window system's close request for the game window (its title bar's close button): the frame
    // that follows drops the window, and with the last window the game asks to quit (quitRequested()).
    void closeWindow();

    // The window's input, delivered to the machine's input handlers as the window delivers it. The
    // pointer position is also the one the next cursor step uses.
    void moveMouse(int x, int y);
    void leftDown(int x, int y);
    void leftUp(int x, int y);
    // Moves there, then presses and releases the left button.
    void click(int x, int y);
    void rightClick(int x, int y);
    void keyDown(unsigned key);
    void keyUp(unsigned key);
    void press(unsigned key);
    void typeChar(unsigned character);
    // Each character of the text (code units below 128) as typed.
    void typeText(const std::string& text);
    // Moves onto, or clicks, the middle of the GUI's widget of that name (any instance), as the last
    // update placed and sized it; throws std::logic_error when the GUI has no such widget.
    void moveOnto(const Gui::GuiRoot& gui, const std::string& widget);
    void clickOn(const Gui::GuiRoot& gui, const std::string& widget);
    // A drag with the left button: the press at the start, then `moves` moves along the line to the end,
    // one per frame, then the release there.
    void drag(int fromX, int fromY, int toX, int toY, unsigned moves);
    // A path for circles and arcs: one move to each point per frame, the buttons as they are.
    void moveAlong(const std::vector<std::pair<int, int>>& points);
    // A drag along the path: the press at its first point and a frame, one move per frame to each
    // further point, then the release at the last one.
    void dragAlong(const std::vector<std::pair<int, int>>& points);
    // A hand on the pointer in real time: the messages a pointer sends while a hand leads it (a move every
    // `moveEvery` seconds along its way, the left button's press and release), each at its moment from the
    // start. A hand begins with the pointer coming to rest at its starting point. A common mouse reports
    // its moves every 8 ms, a quick one every millisecond: a slow frame then holds hundreds of moves.
    class Hand
    {
    public:
        struct Message
        {
            double at;
            Platform::MessageType type;
            int x;
            int y;
        };
        explicit Hand(int startX, int startY, double moveEvery = 0.008);
        Hand& press();
        Hand& release();
        // `seconds` doing nothing.
        Hand& wait(double seconds);
        // A straight line from where the hand is to (toX, toY) in `seconds`.
        Hand& moveTo(int toX, int toY, double seconds);
        // Through each point in turn, `seconds` from one to the next.
        Hand& along(const std::vector<std::pair<int, int>>& points, double secondsEach);
        // A press, `seconds` held still, the release.
        Hand& click(double seconds = 0.1);
        const std::vector<Message>& messages() const { return sent; }
        double duration() const { return now; }

    private:
        void send(Platform::MessageType type);
        double moveEvery;
        std::vector<Message> sent;
        double now = 0.0;
        int x;
        int y;
    };
    // The hand's messages posted into the game window's queue as a pointer sends them, each stamped with
    // its moment on the game's clock as the display stamps its input, and frames run at frameTime: before
    // each frame's end (where the window pumps its messages) the messages of that frame's time are in the
    // queue, so the window delivers them to the game as in play, however many a frame holds. Runs until the hand is done and one frame more; the driver's pointer is then where the
    // hand left it.
    void play(const Hand& hand);
    // The same at that frame rate; the frame time is put back afterwards.
    void play(const Hand& hand, double framesPerSecond);
    // The same with each message reaching the queue `readLate` seconds after its moment, as on a busy
    // machine whose display hands the input on late; it keeps its own moment.
    void playReadLate(const Hand& hand, double framesPerSecond, double readLate);
    // Seeds the project generator again, as before an entry whose draws a test counts.
    static void seed(unsigned value);
    // The middle of a scene object in window pixels, as its last update placed it (its picture's size
    // times its scale, from its position less its pivot); a click there.
    static std::pair<int, int> centreOf(const SceneObject2d& object);
    // How many pixels of the object's box, placed as for centreOf, differ between the two frames.
    static std::size_t differencesOver(const SceneObject2d& object, const ReadbackFrame& a, const ReadbackFrame& b);
    void clickOn(const SceneObject2d& object);
    // Clicks the middle of the object of that name on the location screen (the location or inset on
    // show); false, without a click, when it shows no such object.
    bool clickLocationObject(const std::string& name);
    // Clicks the slot of the HUD's inventory strip that shows the object, first opening a closed strip
    // with the pointer over its zone (frames run meanwhile); false, without a click, when the HUD is
    // hidden, the strip does not open or no slot shows it.
    bool clickInventoryObject(const std::string& name);
    // Moves there and runs the cursor step: the cursor the states ask for at that point.
    Name<Gamecore::Cursor> cursorAt(int x, int y);
    // The game window gaining or losing the keyboard focus, as the window reports it.
    void setFocus(bool focused);
    int mouseX() const { return pointerX; }
    int mouseY() const { return pointerY; }

    // The HUD as a player uses it over a screen or a minigame.
    //
    // Takes the carried object from the inventory strip with a click on its slot, through the machine's
    // input as a player does: the strip is opened first (the pointer over its open zone) and scrolled
    // with its arrows until the object is in view, unless the object is in the first slot, which the
    // closed strip shows. A disabled strip (over a hidden-object scene) offers its first slot alone. The
    // click is delivered; the deferred events it posts wait for the next step. False, with nothing clicked,
    // when no HUD shows or the strip does not show the object.
    bool takeFromInventory(const Name<Gamecore::InventoryObject>& object);
    // The same way to the object's slot, the pointer left over its middle without a click (for a hand
    // that clicks it).
    bool pointAtInventoryObject(const Name<Gamecore::InventoryObject>& object);
    // Skips the minigame on show as a player does: the HUD's skip button, then "yes" in the confirmation
    // that opens, and the frames that carry the skip out (none, for a test that watches each frame from
    // the answer on). The meter must be offered; a meter below full is filled first (the tests do not
    // wait out its time). False when no meter is offered or no confirmation opened.
    bool skipThroughHud(unsigned framesAfterAnswer = 3);

    // Walks from the location on show to the named location, of any zone, by clicking signs as a player
    // does. The way is the shortest over the signs the game data's locations hold now: an object named
    // "to_<name>" leads to the location of that name; signs whose name is no location (the travel map,
    // a zone's shortcut) are not taken. Books that open on the way are shut. True when the location shows
    // and takes input; false when no way is known or a sign did not lead on within `framesPerSign`.
    bool walkTo(const std::string& location, unsigned framesPerSign = 600);
    // Steps until the location of that name (any zone) shows and takes input, shutting the books that
    // open meanwhile; false when it does not within `frames`.
    bool waitForLocation(const std::string& location, unsigned frames = 600);

    // One-shot sounds held playing. A held sound plays on until the test ends it, whatever its length
    // and even without a sound device; its finish hooks then run in the next frame, as in play. Sounds
    // not held end as they always do. A name is held from the call on, also for a sound of that name
    // already playing.
    void holdSound(const std::string& name);
    void holdAllSounds();
    // Ends every held sound of that name still playing; false when none plays.
    bool endSound(const std::string& name);
    // The held sounds still playing, by name, in the order they started.
    std::vector<std::string> heldSounds() const;

    // Steps until a state of that type is active, at most `frames` frames; true when it is.
    template <class State>
    bool runUntil(unsigned frames)
    {
        for (unsigned i = 0; i < frames && !state<State>(); ++i)
            step();
        return state<State>() != nullptr;
    }
    // Clicks through the splashes (a click every tenth frame) until they are over; true when they are.
    bool skipSplashes(unsigned frames = 1200);
    // From the main menu into the interactive gameplay of a new (false) or continued (true) game, as the
    // menu's start and continue buttons do; true when the gameplay was reached. A cutscene on the way (a
    // new game's intro) is skipped with escape.
    bool startGame(bool loadProgress, unsigned frames = 600);

    // A new game for a first profile, walked to a location: how most game tests begin. A player store
    // holding one profile, the start, the splashes clicked away, the main menu's new game and its first
    // frame; then `prepare` runs (the game data is loaded: set the story's records there) and the player
    // walks to `location` by its signs, into another zone by the carriage (that zone opened for travel
    // first, as a test's fixture), until it shows and takes input. An empty `location` stays where the
    // new game begins. The failure says where the way stopped.
    testing::AssertionResult newGame(const std::string& location = std::string(),
                                     const std::function<void()>& prepare = nullptr);

    // Writes a file into the game's per-user folder (".../Mirewick Derezud/<name>"), before the start.
    void writeUserFile(const std::string& name, const std::string& text) const;
    std::string readUserFile(const std::string& name) const;
    // A player store holding one profile, current, without a saved game.
    static std::string oneProfile(const std::string& name = "tester");

    // Calls of the script function "probe" since the start, each with its arguments as text: scripts in
    // test data report with it that they ran and what they saw.
    const std::vector<std::vector<std::string>>& probes() const { return probeCalls; }

    // The active state of that type (or one derived from it), null when none is active.
    template <class State>
    const State* state() const
    {
        return machine().template state_cast<const State*>();
    }

    // Every one-shot sound played since the start, by the name it was asked for, in order.
    const std::vector<std::string>& sounds() const;
    // A stream asked to start ("play") or stop ("stop") in one of the machine's sound groups ("effects",
    // "ambient", "music"), with its fade in seconds; a stop names the sound its stream was started
    // with. Id 0 is a stream that could not be opened.
    struct StreamRecord
    {
        std::string what;
        std::string group;
        std::string name;
        bool loop;
        double fade;
        SoundThread::StreamId id;
    };
    // Every stream started or stopped since the start, in order.
    const std::vector<StreamRecord>& streams() const { return streamRecords; }
    // Ends every stream of that name still playing, as the end of its sound does (a stream plays in real
    // time, which a test never waits for); false when none plays. The end leaves no record.
    bool endStream(const std::string& name);
    // A dialog as it opened, and its answer once it closed.
    struct DialogRecord
    {
        std::string kind;
        // Each page's text and seconds (0: it waits for the player).
        std::vector<std::pair<std::wstring, double>> pages;
        std::string image;
        std::string sound;
        std::string script;
        std::string scriptName;
        bool closed = false;
        std::string result;
    };
    // Every dialog opened since the start, in opening order.
    const std::vector<DialogRecord>& dialogs() const { return dialogRecords; }
    // Every message the game told the player in a message box since the start, in order.
    const std::vector<std::string>& messages() const { return messageRecords; }
    // Every text message the scenario was asked to show since the start (the "showHint" of scripts, the
    // minigames' own messages), by its text, in order.
    const std::vector<std::string>& textMessages() const { return textMessageRecords; }
    // Every level-tracking record since the start, in order.
    const std::vector<TrackingRecord>& tracking() const { return trackingRecords; }
    // The reason of the last level exit of a puzzle ("win", "skip", "user_request"), "" when none.
    std::string lastPuzzleExit() const
    {
        for (auto record = trackingRecords.rbegin(); record != trackingRecords.rend(); ++record)
            if (record->what == "exit" && record->kind == L"Puzzle")
                return record->reason;
        return std::string();
    }

    // Every move of the system cursor the game asked for since the start, in client pixels.
    const std::vector<std::pair<int, int>>& cursorMoves() const { return cursorMoveRecords; }
    // Forgets the records of sounds, streams, dialogs, messages, text messages, level tracking and cursor moves so far:
    // a long run keeps only those since. A dialog open now is not recorded as it closes.
    void forgetRecords();

    // The game window as the last frame left it, drawn again with its pixels: the frames themselves
    // run their draws without filling pixels. The machine's layers draw once more; nothing is updated.
    ReadbackFrame frame();
    // The same after the pointer moved to the window's right edge and a frame ran, so that the cursor
    // covers nothing a test compares.
    ReadbackFrame frameWithPointerAside();
    // One frame of the game window holding only that scene on black, drawn through its camera, then
    // the window's picture: for game data that no screen shows yet. The machine's stages do not run
    // in this frame, and the scene is not updated first.
    ReadbackFrame drawScene(CameraGetter& scene);

    // The per-user data folder of this driver (where "settings.dat" and "profiles.dat" go).
    const std::string& userDataFolder() const { return userData.path(); }

    // Puts back what the process keeps between machines: the quit request, the cursor request, the
    // argument slots, the jobs waiting for a loading screen and the configurations read once per run.
    static void resetProcessState();

private:
    // The hand's messages, each posted into the queue `readLate` seconds after its moment.
    void playHand(const Hand& hand, double readLate);
    class Session;
    class TrackingRecorder;
    class Probe;
    class StreamRecorder;

    void noteSounds() const;
    // A notice of the window system to the game window, as the window system posts it.
    void postWindowMessage(Platform::MessageType type);
    // Whether the sweep of finished one-shot sounds leaves the record alone.
    bool isHeld(const SoundFx& record) const;
    // Moves the pointer into the inventory strip's open zone as a player does; true when the strip opens
    // (or is on its way to open).
    bool openStrip(const FsmStates::HudStates::Visible& hud);

    TempDir userData;
    std::string previousDataHome;
    bool hadDataHome = false;
    DrawRig rig;
    Platform::ManualClock clock{1000000};
    TimerBoost timer{clock};
    Timer* previousTimer = nullptr;
    std::unique_ptr<Session> session;
    std::unique_ptr<TrackingRecorder> recorder;
    int pointerX = 0;
    int pointerY = 0;
    unsigned framesRun = 0;
    mutable std::vector<std::string> soundNames;
    mutable std::vector<const void*> seenSounds;
    std::vector<TrackingRecord> trackingRecords;
    std::vector<DialogRecord> dialogRecords;
    std::vector<std::string> messageRecords;
    std::vector<std::string> textMessageRecords;
    // The record of each dialog still open, by its state.
    std::vector<std::pair<const void*, std::size_t>> openDialogs;
    std::vector<std::vector<std::string>> probeCalls;
    std::unique_ptr<Probe> probe;
    std::vector<StreamRecord> streamRecords;
    std::vector<std::pair<int, int>> cursorMoveRecords;
    std::unique_ptr<StreamRecorder> streamRecorder;
    std::vector<std::string> heldSoundNames;
    bool holdingAllSounds = false;
    // Held records the test ended: the next sweep ends them.
    std::vector<const SoundFx*> endedSounds;
};

// Fixture of game tests: `game` is a driver over `folders` (the sample game unless the fixture's
// constructor sets others), not yet started. Skipped without a display or a graphics device, except
// under CI=true, where the test fails.
class GameTest : public DisplayTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    std::vector<std::string> folders = GameDriver::sampleTree();
    std::unique_ptr<GameDriver> game;
};
