#include "support/TempDir.h"
#include "support/X11Windows.h"

#include <boost/filesystem.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
const char* const title = "Mirewick Derezud";

// The game executable started as a child process; killed if a test leaves it running, and killed by the
// system when this test program dies first (stopped at a time limit, say), so it is never left behind.
class GameProcess
{
public:
    GameProcess()
    {
        std::string path = std::string(MW_BIN_DIR) + "/mirewick";
        char* argv[] = {path.data(), nullptr};
        const pid_t parent = ::getpid();
        pid = ::fork();
        if (pid == 0)
        {
            // Only calls that are safe between fork and exec: this process may have other threads.
            if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != parent)
                ::_exit(127);
            ::execve(path.c_str(), argv, environ);
            ::_exit(127);
        }
    }
    ~GameProcess()
    {
        if (pid > 0 && !exitCode)
        {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool started() const { return pid > 0; }
    pid_t id() const { return pid; }

    // The exit code once the process has ended within the given seconds; -1 for a signal.
    std::optional<int> waitForExit(double seconds)
    {
        if (pid <= 0)
            return std::nullopt;
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!exitCode)
        {
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid)
                exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            else if (std::chrono::steady_clock::now() >= end)
                break;
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return exitCode;
    }

private:
    pid_t pid = -1;
    std::optional<int> exitCode;
};

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
}

TEST(GameSmoke, OpensItsWindowRefusesASecondCopyAndEndsWhenTheWindowCloses)
{
    if (!std::getenv("DISPLAY"))
    {
        if (const char* ci = std::getenv("CI"); ci && std::string(ci) == "true")
            FAIL() << "the smoke test needs an X display (run it under xvfb-run)";
        GTEST_SKIP() << "no X display";
    }

    TempDir userData;
    ASSERT_EQ(::setenv("XDG_DATA_HOME", userData.path().c_str(), 1), 0);

    GameProcess game;
    ASSERT_TRUE(game.started());
    // The sanitized game on a slow machine may take minutes to open its window; waiting ends at once when
    // the window is mapped or the game has ended. The limits here only keep a hung game from hanging CI.
    bool shown = false;
    for (auto end = std::chrono::steady_clock::now() + std::chrono::minutes(10);
         !shown && std::chrono::steady_clock::now() < end;)
    {
        shown = X11Windows::waitForWindow(game.id(), title, 5.0);
        if (!shown && game.waitForExit(0.0))
            FAIL() << "the game ended with code " << *game.waitForExit(0.0) << " before its window appeared";
    }
    ASSERT_TRUE(shown) << "the game window did not appear";

    {
        GameProcess second;
        ASSERT_TRUE(second.started());
        EXPECT_EQ(second.waitForExit(600.0), 0) << "a second copy must end at once with code 0";
    }

    std::string screenshot = std::string(MW_TEST_BUILD_DIR) + "/game-smoke.png";
    boost::filesystem::remove(screenshot);
    EXPECT_EQ(std::system(("import -window root '" + screenshot + "'").c_str()), 0);
    EXPECT_TRUE(boost::filesystem::exists(screenshot));

    ASSERT_TRUE(X11Windows::requestClose(game.id(), title));
    EXPECT_EQ(game.waitForExit(600.0), 0);

    std::string settings = readAll(userData.path() + "/Mirewick Derezud/settings.dat");
    EXPECT_NE(settings.find("<profile name=\"default\""), std::string::npos) << settings;
}
