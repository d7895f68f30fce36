#include "game/run/GameMain.h"

#include "engine/core/TimerBoost.h"
#include "game/run/GameDataMount.h"
#include "game/run/GameGlobals.h"
#include "game/run/GameSession.h"
#include "platform/DataFolders.h"
#include "platform/QuitSignals.h"
#include "platform/Random.h"
#include "platform/SingleInstanceLock.h"

#include <physfs.h>

#include <ctime>
#include <exception>

namespace
{
const int exitFailure = 1;

// The mounted file tree for the length of the run.
class MountedFileTree
{
public:
    MountedFileTree() : started(PHYSFS_init(nullptr) != 0) {}
    ~MountedFileTree()
    {
        if (started)
            PHYSFS_deinit();
    }
    MountedFileTree(const MountedFileTree&) = delete;
    MountedFileTree& operator=(const MountedFileTree&) = delete;

    bool started;
};

// The start-up seed: seconds since local midnight, on the wall clock (the only use of it).
unsigned secondsSinceLocalMidnight()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local))
        return 0;
    return static_cast<unsigned>(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
}

int runGame()
{
    // From here on a quit signal ends the game through its shutdown, which saves.
    Platform::QuitSignals quitSignals;
    Platform::SingleInstanceLock lock(userDataPath("mirewick.lock", Platform::DataFolder::User));
    if (!lock.acquired())
        return 0;

    Random::srand(secondsSinceLocalMidnight());

    MountedFileTree tree;
    if (!tree.started)
        return exitFailure;
    const char* baseFolder = PHYSFS_getBaseDir();
    if (!mountGameData(baseFolder ? baseFolder : "./", commonDataFolder()))
        return exitFailure;
    // Asked to end while the data was unpacked: nothing is played yet, so nothing needs saving.
    if (Platform::quitSignalReceived())
        return 0;

    TimerBoost timer;
    frameTimer = &timer;
    GameGlobals globals;
    int code = runGameSession(globals, timer);
    frameTimer = nullptr;
    return code;
}
}

int gameMain()
{
    try
    {
        return runGame();
    }
    catch (...)
    {
        // whatever escaped the session's own handling still ends the process in an orderly way
        return exitFailure;
    }
}
