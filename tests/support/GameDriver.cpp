#include "GameDriver.h"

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
#include "game/fsm/states/GameplayInteractive.h"
#include "game/fsm/states/Intro.h"
#include "game/minigames/mixing/Config.h"
#include "game/screens/book/Book.h"
#include "game/screens/book/BookEvents.h"
#include "game/screens/book/PlantBookOpen.h"
#include "game/screens/book/SpellBookOpen.h"
#include "game/screens/cutscene/Cutscene.h"
#include "game/screens/hob/Hob.h"
#include "game/screens/loading/Loading.h"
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

#include <lua.hpp>

#include <algorithm>
#include <cmath>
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

    void updateSoundFx() override
    {
        driver.noteSounds();
        GameGlobals::updateSoundFx();
        driver.noteSounds();
    }
    void updateCursor() override { fsm->updateCursor(driver.pointerX, driver.pointerY); }
    void renderFrame() override
    {
        if (driver.drawEvery <= 1 || driver.framesRun % driver.drawEvery == 0)
            GameGlobals::renderFrame();
    }

private:
    GameDriver& driver;
};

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
    explicit Probe(std::vector<std::vector<std::string>>& calls)
        : function("probe", guardedScriptFunction<record>)
    {
        target = &calls;
    }
    ~Probe() { target = nullptr; }

private:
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
    void streamStopped(const SoundThread& thread, SoundThread::StreamId id, double fadeOut) override
    {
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

private:
    std::string groupName(const SoundThread& thread) const
    {
        for (const auto& group : groups)
            if (group.first == &thread)
                return group.second;
        return std::string();
    }

    std::vector<StreamRecord>& records;
    std::vector<std::pair<const SoundThread*, std::string>> groups;
};

std::vector<std::string> GameDriver::sampleTree()
{
    return {DrawRig::sampleResources(), MW_TEST_DATA_DIR "/../../sample/localization"};
}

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
    Random::srand(seed);
    resetProcessState();
    // Records left by earlier machines of this process play in groups that are gone.
    soundFxList().clear();
    previousTimer = frameTimer;
    frameTimer = &timer;
}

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
    if (auto* drawn = dynamic_cast<RenderWndDX*>(fsm->window.get()))
    {
        drawn->setOffscreen(true);
        drawn->setTakesDisplayInput(false);
        drawn->cursorMoveListener = [this](int x, int y) { cursorMoveRecords.emplace_back(x, y); };
    }
    fsm->tallyhookListener = recorder.get();
    streamRecorder->watch(*fsm);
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
    session->createHudResources();
    session->loadCursors();
    session->startFsm();
    timer.reset();
    return *fsm;
}

void GameDriver::shutDown()
{
    if (!session)
        return;
    // The game's own shutdown; the window leaves the render system with the machine.
    session->shutdownStatemachine();
    session->flushDeferredEvents();
    session->flushDeferredEvents();
    noteSounds();
    session->deleteHudResources();
    // The records play in the machine's sound groups; the game never outlives them, a test does.
    soundFxList().clear();
    session->deleteFsm();
    session->deleteManagers();
    session->deleteStrings();
    session.reset();
}

Fsm& GameDriver::restart()
{
    shutDown();
    resetProcessState();
    soundFxList().clear();
    return start();
}

Fsm& GameDriver::machine() const
{
    if (!session || !fsm)
        throw std::logic_error("GameDriver: the game is not started");
    return *fsm;
}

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

void GameDriver::stepSeconds(double seconds)
{
    step(std::max(1u, static_cast<unsigned>(std::floor(seconds / frameTime + 1e-9))));
}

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
        if (cutscene && cutscene != skipped)
        {
            skipped = cutscene;
            press(27);
        }
        step();
    }
    return state<FsmStates::GameplayInteractive>() != nullptr;
}

void GameDriver::writeUserFile(const std::string& name, const std::string& text) const
{
    userData.write("Mirewick Derezud/" + name, text);
}

std::string GameDriver::readUserFile(const std::string& name) const
{
    std::ifstream file(userData.path() + "/Mirewick Derezud/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string GameDriver::oneProfile(const std::string& name)
{
    return "<profiles current=\"" + name + "\"><profile name=\"" + name + "\" /></profiles>";
}

void GameDriver::moveMouse(int x, int y)
{
    pointerX = x;
    pointerY = y;
    Fsm& game = machine();
    game.onMouseMove(*game.window, x, y);
    noteSounds();
}

void GameDriver::leftDown(int x, int y)
{
    Fsm& game = machine();
    game.onLeftButtonDown(*game.window, x, y);
    noteSounds();
}

void GameDriver::leftUp(int x, int y)
{
    Fsm& game = machine();
    game.onLeftButtonUp(*game.window, x, y);
    noteSounds();
}

void GameDriver::click(int x, int y)
{
    moveMouse(x, y);
    leftDown(x, y);
    leftUp(x, y);
}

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

void GameDriver::seed(unsigned value)
{
    Random::srand(value);
}

std::pair<int, int> GameDriver::centreOf(const SceneObject2d& object)
{
    const float scale = object.getScale() * object.getFrameScale();
    const Math::Vector3& position = object.getWorldPosition();
    return {static_cast<int>(std::floor(position.x - object.getPivotX() + object.getWidth() * scale * 0.5f)),
            static_cast<int>(std::floor(position.y - object.getPivotY() + object.getHeight() * scale * 0.5f))};
}

void GameDriver::clickOn(const SceneObject2d& object)
{
    const std::pair<int, int> centre = centreOf(object);
    click(centre.first, centre.second);
}

Name<Gamecore::Cursor> GameDriver::cursorAt(int x, int y)
{
    moveMouse(x, y);
    machine().updateCursor(x, y);
    return currentCursorRequest().cursor;
}

void GameDriver::rightClick(int x, int y)
{
    moveMouse(x, y);
    Fsm& game = machine();
    game.onRightButtonDown(*game.window, x, y);
    game.onRightButtonUp(*game.window, x, y);
    noteSounds();
}

void GameDriver::keyDown(unsigned key)
{
    Fsm& game = machine();
    game.onKeyDown(*game.window, key);
    noteSounds();
}

void GameDriver::keyUp(unsigned key)
{
    Fsm& game = machine();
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
    game.onChar(*game.window, character);
    noteSounds();
}

void GameDriver::typeText(const std::string& text)
{
    for (const char character : text)
        typeChar(static_cast<unsigned char>(character));
}

namespace
{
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

void GameDriver::setFocus(bool focused)
{
    Fsm& game = machine();
    game.onFocusChanged(*game.window, focused);
}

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

ReadbackFrame GameDriver::frame() const
{
    return DrawRig::readBack(*machine().window);
}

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
        const std::string reason = game->whyNot();
        game.reset();
        MW_SKIP_WITHOUT_DEVICE(reason);
    }
}

void GameTest::TearDown()
{
    game.reset();
    DisplayTest::TearDown();
}
