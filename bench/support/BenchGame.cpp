/*
 * Runs the real game inside a measuring program. The constructor prepares what needs no window: a
 * fresh per-user folder, the mounted data and the frame timer. Any failure stores a reason in
 * `why` and stops there, so ready() turns false. start() then builds the game's globals and state
 * machine in the game's start-up order, frame() runs one pass of the frame loop, and the
 * destructor undoes both halves in reverse. A Session takes the place of the game's globals so the
 * cost of each drawn frame lands in renderCost.
 */
#include "bench/support/BenchGame.h"

#include "engine/core/Timer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderWndDX.h"
#include "engine/sound/SoundFx.h"
#include "game/run/FrameLoop.h"
#include "game/run/GameDataMount.h"
#include "game/run/GameGlobals.h"
#include "platform/DataFolders.h"

#include <physfs.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <time.h>
#include <unistd.h>

// The game's own session; it notes how long the drawing of each frame took.
class BenchGame::Session : public GameGlobals
{
public:
    // Holds a reference to the owner's renderCost. The session is destroyed first, since it is
    // declared after renderCost and the destructor also resets it explicitly.
    explicit Session(FrameCost& render) : render(render) {}

    void renderFrame() override
    {
        const double wall = double(nowMicroseconds());
        // Thread CPU time counts only this thread, so work the drawing leaves to other threads is
        // not in cpuSeconds. The wall time around the same call includes it.
        const double cpu = threadCpuSeconds();
        GameGlobals::renderFrame();
        render.cpuSeconds = threadCpuSeconds() - cpu;
        render.wallSeconds = (double(nowMicroseconds()) - wall) / 1e6;
    }

private:
    FrameCost& render;
};

BenchGame::BenchGame(const std::vector<std::string>& front, const Platform::Clock* clock)
{
    // mkdtemp replaces the six X's in place, so afterwards `pattern` holds the path of the folder
    // it made.
    char pattern[] = "/tmp/mirewick-bench-XXXXXX";
    if (!mkdtemp(pattern))
    {
        why = "cannot make a temporary folder";
        return;
    }
    userData = pattern;
    // The game's per-user folder lives under XDG_DATA_HOME: a returning player with one profile and
    // no saved game, so the main menu follows the splashes.
    ::setenv("XDG_DATA_HOME", userData.c_str(), 1);
    std::filesystem::create_directories(userData + "/Mirewick Derezud");
    std::ofstream(userData + "/Mirewick Derezud/profiles.dat")
        << "<profiles current=\"player\"><profile name=\"player\" /></profiles>";

    if (!PHYSFS_init(nullptr))
    {
        why = "the file tree cannot start";
        return;
    }
    treeStarted = true;
    const char* base = PHYSFS_getBaseDir();
    // The game data is looked for in the executable's folder, or in the current folder when PhysFS
    // gives no base folder.
    if (!mountGameData(base ? base : "./", commonDataFolder()))
    {
        why = "the game data beside the program cannot be mounted";
        return;
    }
    for (const std::string& folder : front)
    {
        // A 0 for appending puts each folder at the front of the search path. With front {a, b}
        // the order becomes b, a, then the game data.
        if (!PHYSFS_mount(folder.c_str(), nullptr, 0))
        {
            why = "cannot mount " + folder;
            return;
        }
    }
    timer = clock ? std::make_unique<TimerBoost>(*clock) : std::make_unique<TimerBoost>();
    // The game's frame timer points at this timer until the destructor clears it, before the timer
    // itself goes.
    frameTimer = timer.get();
}

BenchGame::~BenchGame()
{
    if (session)
    {
        // The game's own shutdown order.
        session->shutdownStatemachine();
        session->flushDeferredEvents();
        session->flushDeferredEvents();
        session->deleteHudResources();
        session->deleteFsm();
        session->deleteManagers();
        session->deleteStrings();
        session.reset();
    }
    soundFxList().clear();
    frameTimer = nullptr;
    // Only a successful PHYSFS_init is undone.
    if (treeStarted)
        PHYSFS_deinit();
    if (!userData.empty())
    {
        // The error code keeps remove_all from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(userData, ignored);
    }
}

Fsm& BenchGame::start(bool offscreen)
{
    // A failure in the constructor surfaces here as an exception that carries its reason.
    if (!ready())
        throw std::logic_error("BenchGame: " + why);
    session = std::make_unique<Session>(renderCost);
    session->createGlobals();
    if (!session->createFsm())
        throw std::runtime_error("BenchGame: the game machine could not be made on this display");
    if (offscreen)
    {
        // Every offscreen start asks for a window. Only a DX window is also switched to stay in
        // its back buffer.
        renderSystem->requestWindowed();
        if (auto* drawn = dynamic_cast<RenderWndDX*>(fsm->window.get()))
            drawn->setOffscreen(true);
    }
    session->createHudResources();
    session->loadCursors();
    session->startFsm();
    // The timer is reset only after start-up, so the time spent starting is not counted into the
    // first frame.
    timer->reset();
    return *fsm;
}

Fsm& BenchGame::machine() const
{
    // Before start(), or after a start() that threw, this throws too. state<>(), click() and
    // press() all go through it.
    if (!session || !fsm)
        throw std::logic_error("BenchGame: the game is not started");
    return *fsm;
}

bool BenchGame::frame()
{
    return runFrame(*timer, *session);
}

void BenchGame::click(int x, int y)
{
    Fsm& game = machine();
    // The move comes first so the button events arrive at the pointer's position, as they would
    // from a real click.
    game.onMouseMove(*game.window, x, y);
    game.onLeftButtonDown(*game.window, x, y);
    game.onLeftButtonUp(*game.window, x, y);
}

void BenchGame::press(unsigned key)
{
    Fsm& game = machine();
    game.onKeyDown(*game.window, key);
    game.onKeyUp(*game.window, key);
}

long BenchGame::peakResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
    {
        // A line reads like "VmHWM:    10240 kB". strtol skips the spaces after the six-character
        // tag and stops at " kB", which gives 10240.
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return 0;
}

double BenchGame::threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

long long BenchGame::nowMicroseconds()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}
