/*
 * Runs the real game in-process for tests. A Session subclass of the game's globals steers the
 * cursor to the driver's pointer and keeps held one-shot sounds through each sweep, while
 * recorders collect tallyhook, stream, dialog, message and probe calls into vectors that tests
 * read. The constructor points XDG_DATA_HOME at a private user folder, seeds Random, resets the
 * game's static state and swaps in the driver's timer; the destructor undoes each of these.
 * start() must come first, because step() and the input helpers go through machine(), which throws
 * without a running machine. The higher helpers combine input with bounded stepping and return
 * false when a wait runs out.
 */
#include "GameDriver.h"
#include "support/story/ZoneTravel.h"
#include "support/PixelsOff.h"

#include "engine/core/NameHash.h"
#include "engine/core/QuitRequested.h"
#include "engine/core/Timer.h"
#include "engine/gui/GuiRoot.h"
#include "engine/gui/Widget.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderWndDX.h"
#include "engine/scene/CameraGetter.h"
#include "engine/scene/SceneCamera.h"
#include "engine/sound/SoundFx.h"
#include "game/fsm/CursorRequest.h"
#include "game/fsm/states/ArgumentSlots.h"
#include "game/fsm/states/Gameplay.h"
#include "game/fsm/states/GameplayInteractive.h"
#include "game/fsm/states/GameplayScenario.h"
#include "game/fsm/states/Intro.h"
#include "game/data/GameData.h"
#include "game/data/Inventory.h"
#include "game/data/Location.h"
#include "game/data/Object.h"
#include "game/data/Zone.h"
#include "game/minigames/mixing/Config.h"
#include "game/screens/book/Book.h"
#include "game/screens/book/BookEvents.h"
#include "game/screens/book/PlantBookOpen.h"
#include "game/screens/book/SpellBookOpen.h"
#include "game/screens/cutscene/Cutscene.h"
#include "game/screens/HudEvents.h"
#include "game/screens/hob/Hob.h"
#include "game/screens/hud/Hud.h"
#include "game/screens/loading/Loading.h"
#include "game/data/Location.h"
#include "game/screens/location/Location.h"
#include "game/screens/location/LocationModes.h"
#include "game/minigames/MinigameReturnTarget.h"
#include "game/minigames/puzzles/frame/SlotResets.h"
#include "engine/scene/SceneObject2d.h"
#include "game/screens/dialog/Dialog.h"
#include "game/screens/dialog/DialogOpen.h"
#include "game/screens/menu/MainMenu.h"
#include "game/scripting/ScriptApi.h"
#include "game/run/FrameLoop.h"
#include "game/run/GameGlobals.h"
#include "game/screens/Hint.h"
#include "game/screens/Tooltip.h"
#include "platform/Random.h"
#include "platform/window/WindowMessage.h"
#include "platform/window/WindowSystem.h"

#include <lua.hpp>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

// The game's own session, with two differences: the cursor step takes the driver's pointer (the
// window's own position follows the real pointer of the display), and the one-shot sounds are noted
// before each sweep can remove them.
class GameDriver::Session : public GameGlobals
{
public:
    explicit Session(GameDriver& driver) : driver(driver) {}

    // Splits the list by isHeld, so the base sweep only ever sees the unheld records, and then
    // puts the held ones back at their old places.
    void updateSoundFx() override
    {
        // Noted before the sweep, so a record added and swept within the same frame still shows in
        // sounds().
        driver.noteSounds();
        // Held records sit the sweep out and go back to their places after it.
        SoundFxList& list = soundFxList();
        std::vector<const SoundFx*> order;
        SoundFxList held;
        SoundFxList swept;
        for (std::unique_ptr<SoundFx>& record : list)
        {
            order.push_back(record.get());
            (driver.isHeld(*record) ? held : swept).push_back(std::move(record));
        }
        list.swap(swept);
        GameGlobals::updateSoundFx();
        // endedSounds only has to exclude endSound's records from holding for this one sweep;
        // clearing it keeps a freed address from matching a later record.
        driver.endedSounds.clear();
        if (!held.empty())
        {
            // What survived the sweep keeps its order, and what its hooks played comes last.
            SoundFxList merged;
            // Example: the order is A, B, C with B held; the sweep drops A and a hook adds D, so
            // list is C, D. The merge skips A, takes B from held and C from list, then appends D,
            // giving B, C, D.
            std::size_t nextHeld = 0;
            std::size_t nextSwept = 0;
            for (const SoundFx* record : order)
            {
                if (nextHeld < held.size() && held[nextHeld].get() == record)
                    merged.push_back(std::move(held[nextHeld++]));
                else if (nextSwept < list.size() && list[nextSwept].get() == record)
                    merged.push_back(std::move(list[nextSwept++]));
            }
            for (; nextSwept < list.size(); ++nextSwept)
                merged.push_back(std::move(list[nextSwept]));
            list.swap(merged);
        }
        // Noted again, so records that the sweep's hooks added are reported at once.
        driver.noteSounds();
    }
    void updateCursor() override { fsm->updateCursor(driver.pointerX, driver.pointerY); }
    void renderFrame() override
    {
        // Every draw runs, without its pixels: frame() draws the window again when a test looks.
        const PixelsOff pixelsOff;
        // With drawEveryFrame set, every frame's draw is forced by requestRedraw; pixelsOff covers
        // the whole base render and ends when the function returns.
        if (driver.drawEveryFrame && fsm && fsm->window)
            fsm->window->requestRedraw();
        GameGlobals::renderFrame();
    }

private:
    GameDriver& driver;
};

// Appends the machine's tallyhook enter and exit calls to the driver's trackingRecords in call
// order; an enter record carries an empty reason.
class GameDriver::TrackingRecorder : public TallyhookListener
{
public:
    explicit TrackingRecorder(std::vector<TrackingRecord>& records) : records(records) {}

    void enterLevel(const std::wstring& levelName, const std::wstring& kind, double playTime) override
    {
        records.push_back(TrackingRecord{"enter", levelName, kind, std::string(), playTime});
    }
    void exitLevel(const std::wstring& levelName, const std::wstring& kind, const std::string& reason,
                   double playTime) override
    {
        records.push_back(TrackingRecord{"exit", levelName, kind, reason, playTime});
    }

private:
    std::vector<TrackingRecord>& records;
};

// The script function "probe": every call is noted with its arguments as text.
class GameDriver::Probe
{
public:
    // target is static because the Lua C function gets no instance: a newer Probe takes it over,
    // and the destructor nulls it, so later probe calls are dropped.
    explicit Probe(std::vector<std::vector<std::string>>& calls)
        : function("probe", guardedScriptFunction<record>)
    {
        target = &calls;
    }
    ~Probe() { target = nullptr; }

private:
    // Turns each argument from 1 to lua_gettop into text: nil and booleans by name, numbers and
    // strings through lua_tostring, anything else by its type name. For example, probe(1, true,
    // nil, {}) records "1", "true", "nil", "table". It returns no results to the script.
    static int record(lua_State* lua)
    {
        std::vector<std::string> arguments;
        for (int i = 1; i <= lua_gettop(lua); ++i)
        {
            if (lua_isnil(lua, i))
                arguments.push_back("nil");
            else if (lua_isboolean(lua, i))
                arguments.push_back(lua_toboolean(lua, i) ? "true" : "false");
            else if (const char* text = lua_tostring(lua, i))
                arguments.push_back(text);
            else
                arguments.push_back(luaL_typename(lua, i));
        }
        if (target)
            target->push_back(arguments);
        return 0;
    }

    static std::vector<std::vector<std::string>>* target;
    ScopedScriptFunction function;
};

std::vector<std::vector<std::string>>* GameDriver::Probe::target = nullptr;

class GameDriver::StreamRecorder : public SoundThread::Observer
{
public:
    explicit StreamRecorder(std::vector<StreamRecord>& records) : records(records) {}

    // Becomes the observer of the machine's three sound groups and keeps each group's label, which
    // groupName finds again from a thread's address.
    void watch(Fsm& machine)
    {
        for (auto group : {std::make_pair(&machine.effectsSounds, "effects"),
                           std::make_pair(&machine.ambientSounds, "ambient"), std::make_pair(&machine.musicSounds, "music")})
        {
            group.first->setObserver(this);
            groups.emplace_back(group.first, group.second);
        }
    }

    void streamPlayed(const SoundThread& thread, SoundThread::StreamId id, const std::string& name, bool loop,
                      double fadeIn) override
    {
        records.push_back(StreamRecord{"play", groupName(thread), name, loop, fadeIn, id});
    }
    // A stop carries only the id, so the name and loop come from the last play record with that id
    // in the same group; an id of 0 matches none and leaves the name empty. Stops caused by end()
    // are not recorded.
    void streamStopped(const SoundThread& thread, SoundThread::StreamId id, double fadeOut) override
    {
        if (ending)
            return;
        std::string name;
        bool loop = false;
        for (const StreamRecord& record : records)
            if (record.what == "play" && id != 0 && record.id == id && record.group == groupName(thread))
            {
                name = record.name;
                loop = record.loop;
            }
        records.push_back(StreamRecord{"stop", groupName(thread), name, loop, fadeOut, id});
    }

    // Ends the streams of that name still playing as the end of their sound would: at once, unrecorded.
    bool end(const std::string& name)
    {
        bool ended = false;
        ending = true;
        // Every recorded play of that name whose id its group still contains is stopped with no
        // fade; ending stays true for the whole loop.
        for (const StreamRecord& record : records)
            for (const auto& group : groups)
                if (record.what == "play" && record.name == name && record.id != 0 && record.group == group.second &&
                    group.first->contains(record.id))
                {
                    group.first->stop(record.id, 0.0);
                    ended = true;
                }
        ending = false;
        return ended;
    }

private:
    // Gives an empty label for a thread that watch() did not register.
    std::string groupName(const SoundThread& thread) const
    {
        for (const auto& group : groups)
            if (group.first == &thread)
                return group.second;
        return std::string();
    }

    std::vector<StreamRecord>& records;
    std::vector<std::pair<SoundThread*, std::string>> groups;
    bool ending = false;
};

// The localization folder comes last, so it is searched before the resources.
std::vector<std::string> GameDriver::sampleTree()
{
    return {DrawRig::sampleResources(), MW_TEST_DATA_DIR "/../../sample/localization"};
}

// The rig is made without connecting the hit masks, because the game's own start-up connects them.
// Any earlier XDG_DATA_HOME is kept, so that the destructor can put it back or unset it.
GameDriver::GameDriver(const std::vector<std::string>& folders, unsigned seed)
    : rig(folders, false), recorder(new TrackingRecorder(trackingRecords)), probe(new Probe(probeCalls)),
      streamRecorder(new StreamRecorder(streamRecords))
{
    if (const char* old = std::getenv("XDG_DATA_HOME"))
    {
        previousDataHome = old;
        hadDataHome = true;
    }
    ::setenv("XDG_DATA_HOME", userData.path().c_str(), 1);
    // Seeded before the reset and before any machine exists, so every draw the game makes comes
    // from this seed.
    Random::srand(seed);
    resetProcessState();
    // Records left by earlier machines of this process play in groups that are gone.
    soundFxList().clear();
    // The game's global frameTimer points at the driver's timer for the driver's lifetime; the
    // earlier pointer comes back in the destructor.
    previousTimer = frameTimer;
    frameTimer = &timer;
}

// Undoes the construction in reverse order: the machine shuts down, the sound records and static
// state are cleared, then frameTimer and XDG_DATA_HOME are restored.
GameDriver::~GameDriver()
{
    shutDown();
    soundFxList().clear();
    resetProcessState();
    frameTimer = previousTimer;
    if (hadDataHome)
        ::setenv("XDG_DATA_HOME", previousDataHome.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

// Clears the static slots and requests that the game's states keep between machines, so each
// driver and each restart begins from the same process state, whatever earlier tests left behind.
void GameDriver::resetProcessState()
{
    // The main menu's exit ends the game's loop for good; a new machine of this process runs again.
    quitRequested() = false;
    currentCursorRequest() = CursorRequest();
    FsmStates::clearTopLevelSlots();
    FsmStates::Gameplay::nextZone = boost::none;
    FsmStates::Loading::clearSlots();
    FsmStates::Cutscene::clearSlots();
    FsmStates::Hob::clearSlots();
    FsmStates::Location::clearSlots();
    FsmStates::LocationStates::Normal::clearSlots();
    FsmStates::DialogStates::Closed::clearSlots();
    FsmStates::clearMinigameReturnTargets();
    MinigameSlots::resetAll();
    FsmStates::BookStates::SpellBookOpen::clearRequest();
    FsmStates::BookStates::PlantBookOpen::requestSection = boost::none;
    FsmStates::BookStates::PlantBookOpen::requestPage = boost::none;
    // Read once per run in the game; a test's tree may hold other ones.
    Tooltip::forgetConfiguration();
    Hint::forgetConfigurations();
    Gamecore::Minigames::Spellmixing::BanishSpirits::Config::instance().load();
    Gamecore::Minigames::Spellmixing::GraveyardGrease::Config::instance().load();
    Gamecore::Minigames::Spellmixing::SpiritRevealingMixture::Config::instance().load();
    Gamecore::Minigames::Spellmixing::AconiteAntidote::Config::instance().load();
}

// Throws if there is no device or if a session already runs. If the machine cannot be made, the
// managers and strings are deleted and the session is dropped, so a later start() is not refused
// as already started.
Fsm& GameDriver::start()
{
    if (!ready())
        throw std::logic_error("GameDriver: no graphics device: " + whyNot());
    if (session)
        throw std::logic_error("GameDriver: the game is already started");
    session.reset(new Session(*this));
    session->createGlobals();
    if (!session->createFsm())
    {
        session->deleteManagers();
        session->deleteStrings();
        session.reset();
        throw std::runtime_error("GameDriver: the game machine could not be made on this display");
    }
    // A test window stays a window, and its frames stay in the back buffer (read back, never paced).
    // Its input is the driver's alone: on the display, a window made or destroyed by another test of
    // the program takes the focus (the game would open its pause menu) and moves under the pointer.
    renderSystem->requestWindowed();
    // Only a RenderWndDX gets the offscreen, input and cursor-move settings; any other window kind
    // is left as the machine made it.
    if (auto* drawn = dynamic_cast<RenderWndDX*>(fsm->window.get()))
    {
        drawn->setOffscreen(true);
        drawn->setTakesDisplayInput(false);
        drawn->cursorMoveListener = [this](int x, int y) { cursorMoveRecords.emplace_back(x, y); };
    }
    fsm->tallyhookListener = recorder.get();
    streamRecorder->watch(*fsm);
    // Open dialogs are tracked by address together with the index of their record, so a close
    // finds its record even with several dialogs open. A close for a dialog never seen opening
    // changes nothing.
    fsm->dialogListener = [this](const FsmStates::DialogStates::Open& dialog, bool closed) {
        if (!closed)
        {
            DialogRecord record;
            record.kind = dialog.getKind();
            for (const FsmStates::DialogStates::DialogPage& page : dialog.getAllPages())
                record.pages.emplace_back(page.text, page.seconds);
            record.image = dialog.getImage();
            record.sound = dialog.getSoundPath();
            record.script = dialog.getScript();
            record.scriptName = dialog.getScriptName();
            openDialogs.emplace_back(&dialog, dialogRecords.size());
            dialogRecords.push_back(record);
            return;
        }
        for (auto open = openDialogs.begin(); open != openDialogs.end(); ++open)
            if (open->first == &dialog)
            {
                dialogRecords[open->second].closed = true;
                dialogRecords[open->second].result = dialog.getResult();
                openDialogs.erase(open);
                return;
            }
    };
    fsm->messageListener = [this](const std::string& text) { messageRecords.push_back(text); };
    fsm->textMessageListener = [this](const std::string& text) { textMessageRecords.push_back(text); };
    session->createHudResources();
    session->loadCursors();
    // The listeners are all set before startFsm, so the machine's first dialogs, messages and
    // streams are recorded; the timer is reset last.
    session->startFsm();
    timer.reset();
    return *fsm;
}

// Does nothing without a session, so the destructor can call it after a failed start or none at
// all.
void GameDriver::shutDown()
{
    if (!session)
        return;
    // The game's own shutdown; the window leaves the render system with the machine.
    session->shutdownStatemachine();
    session->flushDeferredEvents();
    session->flushDeferredEvents();
    // Sounds played during the shutdown are noted before the list is cleared, so sounds() still
    // reports them.
    noteSounds();
    session->deleteHudResources();
    // The records play in the machine's sound groups; the game never outlives them, a test does.
    soundFxList().clear();
    session->deleteFsm();
    session->deleteManagers();
    session->deleteStrings();
    session.reset();
}

// Clears the sound list again after the reset, so the new machine begins with no records.
Fsm& GameDriver::restart()
{
    shutDown();
    resetProcessState();
    soundFxList().clear();
    return start();
}

// Throws std::logic_error before start() or after shutDown(); step() and the input helpers call it
// first for this check alone.
Fsm& GameDriver::machine() const
{
    if (!session || !fsm)
        throw std::logic_error("GameDriver: the game is not started");
    return *fsm;
}

// Each frame moves the driver's clock on by frameTime before runFrame; framesRun counts every
// frame stepped, across restarts.
void GameDriver::step(unsigned frames)
{
    machine();
    for (unsigned i = 0; i < frames; ++i)
    {
        clock.advanceSeconds(frameTime);
        runFrame(timer, *session);
        ++framesRun;
    }
    noteSounds();
}

// Rounds down with a 1e-9 nudge so that floating-point error loses no frame, and steps at least
// once. With frameTime 1/60, 0.5 s gives 30 frames and 0.001 s gives 1.
void GameDriver::stepSeconds(double seconds)
{
    step(std::max(1u, static_cast<unsigned>(std::floor(seconds / frameTime + 1e-9))));
}

// Clicks at (512, 384) on frames 0, 10, 20 and so on while Intro lasts; returns true once the
// machine has left Intro within the budget.
bool GameDriver::skipSplashes(unsigned frames)
{
    for (unsigned frame = 0; frame < frames && state<FsmStates::Intro>(); ++frame)
    {
        if (frame % 10 == 0)
            click(512, 384);
        step();
    }
    return !state<FsmStates::Intro>();
}

// Before each frame in which any book is open, both books are sent their close events, so a book
// opened by a first visit cannot hold up a wait.
void GameDriver::stepClosingBooks(unsigned frames)
{
    for (unsigned i = 0; i < frames; ++i)
    {
        if (!state<FsmStates::BookStates::Closed>())
        {
            machine().processEvent(BookEvents::CloseSpellBook());
            machine().processEvent(BookEvents::ClosePlantBook());
        }
        step();
    }
}

// Waits up to frames for the main menu, sends the loading event with loadProgress, then steps up
// to frames more until gameplay takes input; returns false when either wait runs out.
bool GameDriver::startGame(bool loadProgress, unsigned frames)
{
    if (!runUntil<FsmStates::MainMenu>(frames))
        return false;
    machine().processEvent(FsmStates::MainMenu::EventGotoLoadingScreen(loadProgress));
    // A cutscene on the way (the intro of a new game) is skipped with escape, once each, as a player does.
    const FsmStates::Cutscene* skipped = nullptr;
    for (unsigned i = 0; i < frames && !state<FsmStates::GameplayInteractive>(); ++i)
    {
        const FsmStates::Cutscene* cutscene = state<FsmStates::Cutscene>();
        // Escape is pressed once for each cutscene object: while the same address is still shown
        // it is left alone, and a new one is escaped again.
        if (cutscene && cutscene != skipped)
        {
            skipped = cutscene;
            press(27);
        }
        step();
    }
    return state<FsmStates::GameplayInteractive>() != nullptr;
}

// Writes a single profile before start(), skips the splashes and starts a new game, then runs
// prepare once gameplay is up. Given a location, it travels by carriage when the location's zone
// differs from the current one, then walks there by signs. Each failure returns an
// AssertionFailure that names the step.
testing::AssertionResult GameDriver::newGame(const std::string& location, const std::function<void()>& prepare)
{
    writeUserFile("profiles.dat", oneProfile());
    start();
    step();
    if (!skipSplashes())
        return testing::AssertionFailure() << "new game: the splashes did not end";
    if (!startGame(false))
        return testing::AssertionFailure() << "new game: the main menu's new game reached no gameplay";
    step();
    if (prepare)
        prepare();
    if (location.empty())
        return testing::AssertionSuccess();

    if (!gameData)
        return testing::AssertionFailure() << "new game: no game data";
    const Gamecore::Zone* zone = nullptr;
    // When a location name repeats across zones, the last zone visited wins.
    for (const auto& candidate : gameData->zones)
        for (const auto& entry : candidate.second->locations)
            if (entry.second->name == location)
                zone = candidate.second.get();
    if (!zone)
        return testing::AssertionFailure() << "new game: the game data holds no location " << location;
    const FsmStates::Gameplay* gameplay = state<FsmStates::Gameplay>();
    if (gameplay && gameplay->getZone() != zone)
    {
        allowZoneAccess(zone->name);
        const testing::AssertionResult travelled = travelByCarriage(*this, zone->name);
        if (!travelled)
            return testing::AssertionFailure() << "new game: " << travelled.message();
    }
    const auto shown = [this]() -> std::string {
        const FsmStates::Location* screen = state<FsmStates::Location>();
        return screen && screen->getCurrentLocation() ? screen->getCurrentLocation()->name : "(no location)";
    };
    const std::string from = shown();
    if (from != location && !walkTo(location))
        return testing::AssertionFailure() << "new game: the walk from the " << from << " to the " << location
                                           << " stopped in the " << shown();
    if (!waitForLocation(location))
        return testing::AssertionFailure() << "new game: the " << location << " did not take input";
    return testing::AssertionSuccess();
}

void GameDriver::writeUserFile(const std::string& name, const std::string& text) const
{
    userData.write("Mirewick Derezud/" + name, text);
}

// Reads the whole file as bytes; a missing file gives an empty string.
std::string GameDriver::readUserFile(const std::string& name) const
{
    std::ifstream file(userData.path() + "/Mirewick Derezud/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// For example, the name "p" gives <profiles current="p"><profile name="p" /></profiles>; the name
// is put in as given.
std::string GameDriver::oneProfile(const std::string& name)
{
    return "<profiles current=\"" + name + "\"><profile name=\"" + name + "\" /></profiles>";
}

// pointerX and pointerY are set first because Session::updateCursor reads them on the next frame;
// the move itself reaches the machine at once.
void GameDriver::moveMouse(int x, int y)
{
    pointerX = x;
    pointerY = y;
    Fsm& game = machine();
    // The window draws again after any input it hears.
    game.window->requestRedraw();
    game.onMouseMove(*game.window, x, y);
    noteSounds();
}

void GameDriver::leftDown(int x, int y)
{
    Fsm& game = machine();
    // The window draws again after any input it hears.
    game.window->requestRedraw();
    game.onLeftButtonDown(*game.window, x, y);
    noteSounds();
}

void GameDriver::leftUp(int x, int y)
{
    Fsm& game = machine();
    // The window draws again after any input it hears.
    game.window->requestRedraw();
    game.onLeftButtonUp(*game.window, x, y);
    noteSounds();
}

// Sends down and up in the same frame, with no step between them.
void GameDriver::click(int x, int y)
{
    moveMouse(x, y);
    leftDown(x, y);
    leftUp(x, y);
}

// Presses, steps once, then makes moves equal moves with a frame after each, rounding each point.
// For example, (0,0) to (10,5) in 2 moves visits (5,3) and then (10,5). With moves of 0 it
// releases at the end point without moving there.
void GameDriver::drag(int fromX, int fromY, int toX, int toY, unsigned moves)
{
    moveMouse(fromX, fromY);
    leftDown(fromX, fromY);
    step();
    for (unsigned i = 1; i <= moves; ++i)
    {
        const double t = static_cast<double>(i) / moves;
        moveMouse(fromX + static_cast<int>(std::lround((toX - fromX) * t)),
                  fromY + static_cast<int>(std::lround((toY - fromY) * t)));
        step();
    }
    leftUp(toX, toY);
}

void GameDriver::moveAlong(const std::vector<std::pair<int, int>>& points)
{
    for (const std::pair<int, int>& point : points)
    {
        moveMouse(point.first, point.second);
        step();
    }
}

// An empty list does nothing. The first point is pressed, with a frame after it; the remaining
// points are visited with a frame each, and the release is at the last point, which for a single
// point is where it was pressed.
void GameDriver::dragAlong(const std::vector<std::pair<int, int>>& points)
{
    if (points.empty())
        return;
    moveMouse(points.front().first, points.front().second);
    leftDown(points.front().first, points.front().second);
    step();
    moveAlong(std::vector<std::pair<int, int>>(points.begin() + 1, points.end()));
    leftUp(points.back().first, points.back().second);
}

// A Hand only builds a timed list of messages; each call appends one at the hand's current time
// and point, and the game sees nothing until play(). The constructor's first message is a move to
// the start point.
GameDriver::Hand::Hand(int startX, int startY, double every) : moveEvery(every), x(startX), y(startY)
{
    send(Platform::MessageType::MouseMove);
}

GameDriver::Hand& GameDriver::Hand::press()
{
    send(Platform::MessageType::LeftButtonDown);
    return *this;
}

GameDriver::Hand& GameDriver::Hand::release()
{
    send(Platform::MessageType::LeftButtonUp);
    return *this;
}

// Only shifts the time of the messages that follow.
GameDriver::Hand& GameDriver::Hand::wait(double seconds)
{
    now += seconds;
    return *this;
}

// Splits the move into round(seconds / moveEvery) steps, at least one, each moving now on by an
// equal share. With moveEvery 0.02, a move of 0.1 s gives 5 moves 0.02 s apart, the last one
// exactly on the target.
GameDriver::Hand& GameDriver::Hand::moveTo(int toX, int toY, double seconds)
{
    const int fromX = x;
    const int fromY = y;
    const unsigned moves = std::max(1u, static_cast<unsigned>(std::lround(seconds / moveEvery)));
    for (unsigned i = 1; i <= moves; ++i)
    {
        const double t = static_cast<double>(i) / moves;
        now += seconds / moves;
        x = fromX + static_cast<int>(std::lround((toX - fromX) * t));
        y = fromY + static_cast<int>(std::lround((toY - fromY) * t));
        send(Platform::MessageType::MouseMove);
    }
    return *this;
}

GameDriver::Hand& GameDriver::Hand::along(const std::vector<std::pair<int, int>>& points, double secondsEach)
{
    for (const std::pair<int, int>& point : points)
        moveTo(point.first, point.second, secondsEach);
    return *this;
}

// Press and release at the current point, seconds apart.
GameDriver::Hand& GameDriver::Hand::click(double seconds)
{
    return press().wait(seconds).release();
}

void GameDriver::Hand::send(Platform::MessageType type)
{
    sent.push_back(Message{now, type, x, y});
}

void GameDriver::play(const Hand& hand)
{
    playHand(hand, 0.0);
}

// Posts each message as an injected window message once the elapsed frame time reaches its time
// plus readLate, stamped with the clock at the play's start plus its offset, and steps a frame
// after each batch. For example, at frameTime 1/60 a message at 0.05 s goes out just before the
// third frame.
void GameDriver::playHand(const Hand& hand, double readLate)
{
    // Only a desktop window has the handle that the posted messages need.
    auto* window = dynamic_cast<RenderWndWin32*>(machine().window.get());
    if (!window)
        throw std::logic_error("GameDriver: the game window is no desktop window");
    Platform::WindowSystem& windows = Platform::WindowSystem::instance();
    const std::vector<Hand::Message>& messages = hand.messages();
    // Each message carries its moment on the game's clock, as the display stamps a hand's input.
    const double start = clock.seconds();
    std::size_t next = 0;
    double elapsed = 0.0;
    // Keeps stepping until every message is out and the hand's duration has passed; an empty hand
    // of zero duration runs no loop frames, only the last step.
    while (next < messages.size() || elapsed < hand.duration())
    {
        elapsed += frameTime;
        // The 1e-9 keeps a message whose time equals the summed frame times from slipping a frame
        // through rounding.
        for (; next < messages.size() && messages[next].at + readLate <= elapsed + 1e-9; ++next)
        {
            const Hand::Message& sent = messages[next];
            Platform::WindowMessage message;
            message.window = window->getHandle();
            message.type = sent.type;
            message.lParam = Platform::makeLParam(static_cast<unsigned>(sent.x), static_cast<unsigned>(sent.y));
            message.injected = true;
            message.time = start + sent.at;
            windows.postMessage(message);
            // The cursor step before the pump sees where the pointer is, as the system's pointer is.
            pointerX = sent.x;
            pointerY = sent.y;
        }
        step();
    }
    // One more frame after the last message.
    step();
}

void GameDriver::play(const Hand& hand, double framesPerSecond)
{
    playReadLate(hand, framesPerSecond, 0.0);
}

void GameDriver::playReadLate(const Hand& hand, double framesPerSecond, double readLate)
{
    // The frame time comes back however the play ends.
    struct FrameTimeBack
    {
        double& frameTime;
        const double before;
        ~FrameTimeBack() { frameTime = before; }
    } back{frameTime, frameTime};
    // framesPerSecond must not be zero; 30 makes every step of this play last 1/30 s, and the
    // clock moves on by that much.
    frameTime = 1.0 / framesPerSecond;
    playHand(hand, readLate);
}

void GameDriver::seed(unsigned value)
{
    Random::srand(value);
}

namespace
{
// An object's box in window pixels as its last update placed it: its picture's size times its scale,
// from its position less its pivot.
struct WindowBox
{
    float left;
    float top;
    float width;
    float height;
};

// Example: a 100x50 picture at scale 2 and frame scale 1, at position (300,200) with pivot
// (100,50), gives left 200, top 150, width 200 and height 100.
WindowBox windowBoxOf(const SceneObject2d& object)
{
    const float scale = object.getScale() * object.getFrameScale();
    const Math::Vector3& position = object.getWorldPosition();
    return {position.x - object.getPivotX(), position.y - object.getPivotY(), object.getWidth() * scale,
            object.getHeight() * scale};
}
}

// Floors the middle of the box; left 200.0 with width 101 gives x 250.
std::pair<int, int> GameDriver::centreOf(const SceneObject2d& object)
{
    const WindowBox box = windowBoxOf(object);
    return {static_cast<int>(std::floor(box.left + box.width * 0.5f)),
            static_cast<int>(std::floor(box.top + box.height * 0.5f))};
}

// Left and top are rounded down and width and height rounded up before the two frames are compared
// inside that rectangle.
std::size_t GameDriver::differencesOver(const SceneObject2d& object, const ReadbackFrame& a, const ReadbackFrame& b)
{
    const WindowBox box = windowBoxOf(object);
    return a.countDifferences(b, static_cast<int>(std::floor(box.left)), static_cast<int>(std::floor(box.top)),
                              static_cast<int>(std::ceil(box.width)), static_cast<int>(std::ceil(box.height)));
}

void GameDriver::clickOn(const SceneObject2d& object)
{
    const std::pair<int, int> centre = centreOf(object);
    click(centre.first, centre.second);
}

// Returns false, with no input sent, when no location is shown, the name hashes to no object, or
// the object has no scene node.
bool GameDriver::clickLocationObject(const std::string& name)
{
    const FsmStates::Location* screen = state<FsmStates::Location>();
    const Gamecore::Location* shown = screen ? screen->getCurrentLocation() : nullptr;
    const Gamecore::Object* object = shown ? shown->findObject(nameHashString(name.c_str())) : nullptr;
    const SceneObject2d* node = object ? screen->findObjectNode(object) : nullptr;
    if (!node)
        return false;
    clickOn(*node);
    return true;
}

// Opens a closed strip by hovering its open zone and waits up to 120 frames for it. Then it clicks
// the first slot whose contents' text equals the name exactly; it returns false when the strip
// never opens or no slot holds the name.
bool GameDriver::clickInventoryObject(const std::string& name)
{
    const FsmStates::HudStates::Visible* hud = FsmStates::HudStates::Visible::live();
    if (!hud)
        return false;
    // A closed strip opens while the pointer is over its zone, whose top reaches above the strip.
    if (!hud->isOpen())
    {
        const Gui::Widget* zone = hud->getGui().getRootWidget().findWidget(
            Name<Gui::Widget>("inventory_open_zone").withInstance(-1), false);
        if (!zone)
            return false;
        int left = 0;
        // Two pixels below the zone's top, in window coordinates summed through every parent's
        // offset.
        int top = 2;
        for (const Gui::Widget* at = zone; at; at = at->getParent())
        {
            left += at->getX();
            top += at->getY();
        }
        // Where a text message covers the zone, the pointer enters it further along.
        for (const float along : {0.5f, 0.25f, 0.75f, 0.1f, 0.9f})
        {
            // Stops at the first point where the strip starts opening or is open.
            moveMouse(left + static_cast<int>(zone->getWidth() * along), top);
            if (hud->isOpening() || hud->isOpen())
                break;
        }
        for (unsigned frame = 0; frame < 120 && hud && !hud->isOpen(); ++frame)
        {
            step();
            // Fetched again after each frame, since the state may end while stepping; a null ends
            // the wait.
            hud = FsmStates::HudStates::Visible::live();
        }
        if (!hud || !hud->isOpen())
            return false;
    }
    for (unsigned slot = 0; slot < FsmStates::HudStates::Visible::slotCount; ++slot)
    {
        const auto& contents = hud->slotContents(slot);
        if (contents && contents->str() == name)
        {
            clickOn(hud->getGui(), "inventory_object_" + std::to_string(slot + 1));
            return true;
        }
    }
    return false;
}

// Asks the machine for the cursor at that point at once, instead of waiting a frame, and reads the
// request that the call leaves behind.
Name<Gamecore::Cursor> GameDriver::cursorAt(int x, int y)
{
    moveMouse(x, y);
    machine().updateCursor(x, y);
    return currentCursorRequest().cursor;
}

// Moves there first, then sends down and up together, with no frame between them.
void GameDriver::rightClick(int x, int y)
{
    moveMouse(x, y);
    Fsm& game = machine();
    game.window->requestRedraw();
    game.onRightButtonDown(*game.window, x, y);
    game.onRightButtonUp(*game.window, x, y);
    noteSounds();
}

void GameDriver::keyDown(unsigned key)
{
    Fsm& game = machine();
    // The window draws again after any input it hears.
    game.window->requestRedraw();
    game.onKeyDown(*game.window, key);
    noteSounds();
}

void GameDriver::keyUp(unsigned key)
{
    Fsm& game = machine();
    // The window draws again after any input it hears.
    game.window->requestRedraw();
    game.onKeyUp(*game.window, key);
    noteSounds();
}

void GameDriver::press(unsigned key)
{
    keyDown(key);
    keyUp(key);
}

void GameDriver::typeChar(unsigned character)
{
    Fsm& game = machine();
    // The window draws again after any input it hears.
    game.window->requestRedraw();
    game.onChar(*game.window, character);
    noteSounds();
}

// Each byte goes as its own character, through unsigned char, so bytes above 127 stay positive;
// multibyte UTF-8 arrives as separate bytes.
void GameDriver::typeText(const std::string& text)
{
    for (const char character : text)
        typeChar(static_cast<unsigned char>(character));
}

namespace
{
// Half the widget's own size plus its offset and every parent's offset; a missing widget throws
// with the layout's path.
void widgetCentre(const Gui::GuiRoot& gui, const std::string& name, int& x, int& y)
{
    const Gui::Widget* widget = gui.getRootWidget().findWidget(Name<Gui::Widget>(name).withInstance(-1), false);
    if (!widget)
        throw std::logic_error("GameDriver: no widget \"" + name + "\" in " + gui.getLayoutPath());
    x = static_cast<int>(widget->getWidth() / 2);
    y = static_cast<int>(widget->getHeight() / 2);
    for (const Gui::Widget* at = widget; at; at = at->getParent())
    {
        x += at->getX();
        y += at->getY();
    }
}
}

void GameDriver::moveOnto(const Gui::GuiRoot& gui, const std::string& widget)
{
    int x = 0;
    int y = 0;
    widgetCentre(gui, widget, x, y);
    moveMouse(x, y);
}

void GameDriver::clickOn(const Gui::GuiRoot& gui, const std::string& widget)
{
    int x = 0;
    int y = 0;
    widgetCentre(gui, widget, x, y);
    click(x, y);
}

namespace
{
std::string slotWidget(unsigned slot)
{
    return "inventory_object_" + std::to_string(slot + 1);
}

// The first slot whose contents match by Name::matches, or none when no slot's contents match.
boost::optional<unsigned> slotOf(const FsmStates::HudStates::Visible& hud,
                                 const Name<Gamecore::InventoryObject>& object)
{
    for (unsigned slot = 0; slot < FsmStates::HudStates::Visible::slotCount; ++slot)
        if (hud.slotContents(slot) && hud.slotContents(slot)->matches(object))
            return slot;
    return boost::none;
}

// The carried objects in the strip's order (newest first), the selected one left out as the strip
// leaves it out.
std::vector<Name<Gamecore::InventoryObject>> stripOrder(const FsmStates::HudStates::Visible& hud)
{
    std::vector<Name<Gamecore::InventoryObject>> order;
    // Empty without game data or an inventory; pointAtInventoryObject then finds no index and
    // gives up.
    if (!gameData || !gameData->inventory)
        return order;
    const auto& carried = gameData->inventory->getCarried();
    for (auto it = carried.rbegin(); it != carried.rend(); ++it)
        if (!(hud.getSelection() && hud.getSelection()->matches((*it)->name)))
            order.push_back((*it)->name);
    return order;
}
}

// Clicks where pointAtInventoryObject left the pointer.
bool GameDriver::takeFromInventory(const Name<Gamecore::InventoryObject>& object)
{
    if (!pointAtInventoryObject(object))
        return false;
    click(pointerX, pointerY);
    return true;
}

// Waits up to 300 frames for an object in flight. Unless the object is already in the first slot,
// it opens the strip, waits up to 300 frames for the opening and fade to end, then clicks arrows
// until a slot holds the object. It leaves the pointer on that slot without clicking, and a change
// of the strip's state while stepping ends it with false.
bool GameDriver::pointAtInventoryObject(const Name<Gamecore::InventoryObject>& object)
{
    typedef FsmStates::HudStates::Visible Hud;
    const Hud* hud = state<Hud>();
    if (!hud)
        return false;
    // A thing still flying into the strip is not in it yet: the hand waits for it to land.
    for (unsigned frame = 0; frame < 300 && hud->isInFlight(object); ++frame)
    {
        step();
        if (state<Hud>() != hud)
            return false;
    }
    // An object already in the first slot needs no opening and no scrolling.
    if (!hud->slotContents(0) || !hud->slotContents(0)->matches(object))
    {
        // A disabled strip (over a hidden-object scene) neither opens nor scrolls: only its first slot shows.
        if (hud->isDisabled())
            return false;
        if (!hud->isOpen() && !hud->isOpening() && !openStrip(*hud))
            return false;
        for (unsigned frame = 0;
             frame < 300 && (!hud->isOpen() || hud->isOpening() || hud->isOpenFadeRunning());
             ++frame)
        {
            step();
            if (state<Hud>() != hud)
                return false;
        }
        // A drawn frame lays the risen strip's widgets out for the clicks.
        step();
        if (state<Hud>() != hud || !hud->isOpen())
            return false;
        // Scrolled one arrow click at a time towards the object.
        const std::vector<Name<Gamecore::InventoryObject>> order = stripOrder(*hud);
        const auto found = std::find_if(order.begin(), order.end(),
                                        [&object](const Name<Gamecore::InventoryObject>& name) { return name.matches(object); });
        if (found == order.end())
            return false;
        const unsigned index = static_cast<unsigned>(found - order.begin());
        for (unsigned clicks = 0; clicks < order.size() && !slotOf(*hud, object); ++clicks)
        {
            // An index before the first visible one scrolls left, any other scrolls right; for
            // example, index 2 with the first visible at 5 clicks the left arrow. There are at
            // most order.size() clicks.
            clickOn(hud->getGui(), index < hud->getFirstVisible() ? "arrow_left" : "arrow_right");
            step();
            if (state<Hud>() != hud)
                return false;
        }
    }
    const boost::optional<unsigned> slot = slotOf(*hud, object);
    if (!slot)
        return false;
    moveOnto(hud->getGui(), slotWidget(*slot));
    return true;
}

// Waits out a closing strip, then tries three points along the zone's top: the middle and 10 px in
// from each end. If none opens it and a text message is shown, the message is clicked away and the
// three points are tried once more.
bool GameDriver::openStrip(const FsmStates::HudStates::Visible& hud)
{
    const Gui::Widget* zone = hud.find("inventory_open_zone");
    if (!zone)
        return false;
    int left = 0;
    // Five pixels below the zone's top edge once the parents' offsets are added.
    int top = 5;
    for (const Gui::Widget* at = zone; at; at = at->getParent())
    {
        left += at->getX();
        top += at->getY();
    }
    const int width = static_cast<int>(zone->getWidth());
    // A strip on its way down opens again only once it is down.
    for (unsigned frame = 0; frame < 300 && hud.isClosing(); ++frame)
    {
        step();
        if (state<FsmStates::HudStates::Visible>() != &hud)
            return false;
    }
    // The strip opens when the pointer enters the top of its open zone, above the strip's back; a
    // text message may lie over a part of it. A message over all of it is clicked away first.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        for (const int x : {left + width / 2, left + 10, left + width - 10})
        {
            // Entering from 60 px above makes the pointer cross into the zone, rather than appear
            // inside it.
            moveMouse(x, top - 60);
            moveMouse(x, top);
            if (hud.isOpening() || hud.isOpen())
                return true;
        }
        const FsmStates::GameplayScenario* scenario = FsmStates::GameplayScenario::live();
        if (!scenario || !scenario->getTextMessage().isShown())
            return false;
        click(left + width / 2, top);
        step();
        if (state<FsmStates::HudStates::Visible>() != &hud)
            return false;
    }
    return false;
}

// Fills the skip meter if it is short, then clicks the skip button, waits up to 30 frames for the
// dialog and answers yes. It returns false at the first missing piece; true only means yes was
// clicked and framesAfterAnswer frames ran.
bool GameDriver::skipThroughHud(unsigned framesAfterAnswer)
{
    typedef FsmStates::HudStates::Visible Hud;
    const Hud* hud = state<Hud>();
    if (!hud || !hud->isSkipActive())
        return false;
    if (hud->getSkipProgress() < 1.0f)
        machine().processEvent(HudEvents::ResetSkipPuzzleProgress(1.0f));
    // The frame enables the full meter's button.
    step();
    hud = state<Hud>();
    if (!hud)
        return false;
    clickOn(hud->getGui(), "button_skip_puzzle");
    if (!runUntil<FsmStates::DialogStates::Open>(30))
        return false;
    // The dialog's first frame places its buttons.
    step();
    const FsmStates::DialogStates::Open* dialog = state<FsmStates::DialogStates::Open>();
    if (!dialog)
        return false;
    clickOn(dialog->getGui(), "button_yes");
    // The answer's script asks for the skip, which the next delivery carries out.
    step(framesAfterAnswer);
    return true;
}

// Checks before each step, so a budget of frames gives frames+1 checks, and a location already
// settled needs no step.
bool GameDriver::waitForLocation(const std::string& location, unsigned frames)
{
    for (unsigned frame = 0; frame <= frames; ++frame)
    {
        const FsmStates::Location* screen = state<FsmStates::Location>();
        if (screen && screen->getCurrentLocation() && screen->getCurrentLocation()->name == location &&
            state<FsmStates::LocationStates::Normal>() && state<FsmStates::BookStates::Closed>())
            return true;
        // No step after the last check.
        if (frame < frames)
            stepClosingBooks(1);
    }
    return false;
}

// Finds the path with the fewest signs by a breadth-first search over locations, where an object
// named to_X after the last dot of its full name leads to the location named X. It then clicks
// each sign in turn, waiting up to framesPerSign for the location to change and then to settle.
bool GameDriver::walkTo(const std::string& target, unsigned framesPerSign)
{
    // The location on show and ready for a click, shutting the books that a first visit opens.
    auto settled = [this](unsigned frames) -> const Gamecore::Location* {
        for (unsigned frame = 0; frame <= frames; ++frame)
        {
            const FsmStates::Location* screen = state<FsmStates::Location>();
            if (screen && screen->getCurrentLocation() && state<FsmStates::LocationStates::Normal>() &&
                state<FsmStates::BookStates::Closed>())
                return screen->getCurrentLocation();
            if (frame < frames)
                stepClosingBooks(1);
        }
        return nullptr;
    };
    const Gamecore::Location* here = settled(framesPerSign);
    if (!here || !gameData)
        return false;

    // The locations by name and the signs that lead between them.
    std::map<std::string, const Gamecore::Location*> byName;
    // A location name repeated in a later zone replaces the earlier entry.
    for (const auto& zone : gameData->zones)
        for (const auto& location : zone.second->locations)
            byName[location.second->name] = location.second.get();
    auto objectName = [](const Gamecore::Object& object) {
        const std::size_t dot = object.fullName.rfind('.');
        return dot == std::string::npos ? object.fullName : object.fullName.substr(dot + 1);
    };
    // Breadth first from here: each location reached remembers the sign that led to it and where from.
    std::map<const Gamecore::Location*, std::pair<const Gamecore::Location*, const Gamecore::Object*>> cameFrom;
    std::deque<const Gamecore::Location*> queue{here};
    cameFrom[here] = {nullptr, nullptr};
    while (!queue.empty())
    {
        const Gamecore::Location* at = queue.front();
        queue.pop_front();
        for (const auto& object : at->objects)
        {
            const std::string name = objectName(*object);
            // A name shorter than three characters fails the compare and is skipped.
            if (name.compare(0, 3, "to_") != 0)
                continue;
            const auto next = byName.find(name.substr(3));
            // A location already reached keeps its first entry, which is the one with the fewest
            // signs.
            if (next == byName.end() || cameFrom.count(next->second))
                continue;
            cameFrom[next->second] = {at, object.get()};
            queue.push_back(next->second);
        }
    }
    const auto goal = byName.find(target);
    if (goal == byName.end() || !cameFrom.count(goal->second))
        return false;
    std::vector<const Gamecore::Object*> signs;
    // Follows cameFrom back from the goal, inserting at the front so the signs come out in walking
    // order; when the goal is here there are none.
    for (const Gamecore::Location* at = goal->second; at != here; at = cameFrom[at].first)
        signs.insert(signs.begin(), cameFrom[at].second);

    for (const Gamecore::Object* sign : signs)
    {
        // A drawn frame before the click, as the player sees the screen.
        step();
        const FsmStates::Location* screen = state<FsmStates::Location>();
        const SceneObject2d* node = screen ? screen->findObjectNode(sign) : nullptr;
        if (!node)
            return false;
        const Gamecore::Location* from = screen->getCurrentLocation();
        clickOn(*node);
        const Gamecore::Location* reached = nullptr;
        for (unsigned frame = 0; frame < framesPerSign && !reached; ++frame)
        {
            stepClosingBooks(1);
            const FsmStates::Location* now = state<FsmStates::Location>();
            // Any change of location counts as arrival, even to the wrong place; only the final
            // check compares the name with target.
            if (now && now->getCurrentLocation() && now->getCurrentLocation() != from)
                reached = now->getCurrentLocation();
        }
        if (!reached || !settled(framesPerSign))
            return false;
    }
    step();
    const FsmStates::Location* screen = state<FsmStates::Location>();
    return screen && screen->getCurrentLocation() && screen->getCurrentLocation()->name == target;
}

// Each name is kept once.
void GameDriver::holdSound(const std::string& name)
{
    if (std::find(heldSoundNames.begin(), heldSoundNames.end(), name) == heldSoundNames.end())
        heldSoundNames.push_back(name);
}

void GameDriver::holdAllSounds()
{
    holdingAllSounds = true;
}

// An ended record is never held, even while all sounds are held; otherwise a record is held when
// all are held or its asked name is.
bool GameDriver::isHeld(const SoundFx& record) const
{
    if (std::find(endedSounds.begin(), endedSounds.end(), &record) != endedSounds.end())
        return false;
    return holdingAllSounds ||
           std::find(heldSoundNames.begin(), heldSoundNames.end(), record.askedName()) != heldSoundNames.end();
}

bool GameDriver::endStream(const std::string& name)
{
    return streamRecorder->end(name);
}

// Stops every held record of that name and marks it ended, so the next sweep treats it as unheld;
// returns whether any record was stopped.
bool GameDriver::endSound(const std::string& name)
{
    bool ended = false;
    for (const std::unique_ptr<SoundFx>& record : soundFxList())
        if (record->askedName() == name && isHeld(*record))
        {
            record->instance().stop();
            endedSounds.push_back(record.get());
            ended = true;
        }
    return ended;
}

// A name repeats once for each held record that carries it.
std::vector<std::string> GameDriver::heldSounds() const
{
    std::vector<std::string> names;
    for (const std::unique_ptr<SoundFx>& record : soundFxList())
        if (isHeld(*record))
            names.push_back(record->askedName());
    return names;
}

void GameDriver::setFocus(bool focused)
{
    Fsm& game = machine();
    // The window draws again after any input it hears.
    game.window->requestRedraw();
    game.onFocusChanged(*game.window, focused);
}

// Notes the list first, so records added since the last look are included.
const std::vector<std::string>& GameDriver::sounds() const
{
    noteSounds();
    return soundNames;
}

void GameDriver::noteSounds() const
{
    // A record is new when it was not in the list at the last look; the list only loses records in
    // the sweep, after which the driver looks again, so an address seen is never a newer record.
    std::vector<const void*> now;
    for (const auto& record : soundFxList())
    {
        now.push_back(record.get());
        if (std::find(seenSounds.begin(), seenSounds.end(), record.get()) == seenSounds.end())
            soundNames.push_back(record->askedName());
    }
    seenSounds.swap(now);
}

// Swapping with empty vectors frees the memory as well as emptying it. seenSounds and the held
// names stay, so sounds already in the list are not reported again.
void GameDriver::forgetRecords()
{
    std::vector<std::string>().swap(soundNames);
    std::vector<TrackingRecord>().swap(trackingRecords);
    std::vector<DialogRecord>().swap(dialogRecords);
    openDialogs.clear();
    std::vector<std::string>().swap(messageRecords);
    std::vector<std::string>().swap(textMessageRecords);
    std::vector<StreamRecord>().swap(streamRecords);
    std::vector<std::pair<int, int>>().swap(cursorMoveRecords);
}

std::uint64_t GameDriver::framesDrawn() const
{
    return machine().window->getFramesDrawn();
}

void GameDriver::exposeWindow()
{
    postWindowMessage(Platform::MessageType::Paint);
}

void GameDriver::closeWindow()
{
    postWindowMessage(Platform::MessageType::Close);
}

// Only a desktop window has the handle that the message needs.
void GameDriver::postWindowMessage(Platform::MessageType type)
{
    auto* window = dynamic_cast<RenderWndWin32*>(machine().window.get());
    if (!window)
        throw std::logic_error("GameDriver: the game window is no desktop window");
    Platform::WindowMessage message;
    message.window = window->getHandle();
    message.type = type;
    Platform::WindowSystem::instance().postMessage(message);
}

// Steps once with the pointer at (1010, 450), so the picture read back is taken with it there.
ReadbackFrame GameDriver::frameWithPointerAside()
{
    moveMouse(1010, 450);
    step();
    return frame();
}

// Renders the window directly, outside step(), so no game time passes.
ReadbackFrame GameDriver::frame()
{
    RenderWnd& window = *machine().window;
    window.render();
    return DrawRig::readBack(window);
}

// Draws only the given scene on the game's window, after a clear to black; end() runs even when
// begin() fails, and the back buffer is read in either case.
ReadbackFrame GameDriver::drawScene(CameraGetter& scene)
{
    RenderWnd& window = *machine().window;
    if (window.begin())
    {
        renderSystem->clear(3u, 0xFF000000u, 1.0f);
        scene.getCamera()->render(0.0f);
    }
    window.end();
    return DrawRig::readBack(window);
}

void GameTest::SetUp()
{
    DisplayTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    game.reset(new GameDriver(folders));
    if (!game->ready())
    {
        // Copied before the driver goes, so the reason outlives it.
        const std::string reason = game->whyNot();
        game.reset();
        MW_SKIP_WITHOUT_DEVICE(reason);
    }
}

void GameTest::TearDown()
{
    // The driver is destroyed before DisplayTest's TearDown pins the GL driver.
    game.reset();
    DisplayTest::TearDown();
}
