#include "support/NamedCase.h"
#include "support/TempDir.h"
#include "support/X11Windows.h"

#include <boost/filesystem.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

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
            // The end signals as a desktop or a terminal leaves them: the test may run as a script's
            // background job, which starts with Ctrl+C ignored.
            for (int signal : {SIGTERM, SIGHUP, SIGINT})
                ::signal(signal, SIG_DFL);
            sigset_t none;
            ::sigemptyset(&none);
            ::sigprocmask(SIG_SETMASK, &none, nullptr);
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

bool skipWithoutDisplay()
{
    if (std::getenv("DISPLAY"))
        return false;
    if (const char* ci = std::getenv("CI"); ci && std::string(ci) == "true")
        ADD_FAILURE() << "the game's process tests need an X display (run them under xvfb-run)";
    return true;
}

// Waits for the game's window; the sanitized game on a slow machine may take minutes to open it. The
// waiting ends at once when the window is mapped or the game has ended. The limits here only keep a hung
// game from hanging CI.
testing::AssertionResult windowShows(GameProcess& game)
{
    for (auto end = std::chrono::steady_clock::now() + std::chrono::minutes(10);
         std::chrono::steady_clock::now() < end;)
    {
        if (X11Windows::waitForWindow(game.id(), title, 5.0))
            return testing::AssertionSuccess();
        if (game.waitForExit(0.0))
            return testing::AssertionFailure() << "the game ended with code " << *game.waitForExit(0.0)
                                               << " before its window appeared";
    }
    return testing::AssertionFailure() << "the game window did not appear";
}

// A box of the game window and a colour of the sample's pictures: where the player sees a thing.
struct Look
{
    int x, y, width, height;
    std::uint32_t colour;
    // Pixels of that colour (each channel within a few steps) the box holds when the thing shows.
    std::size_t pixels;
};

bool shows(GameProcess& game, const Look& look)
{
    std::size_t count = 0;
    for (std::uint32_t pixel : X11Windows::pixels(game.id(), title, look.x, look.y, look.width, look.height))
    {
        bool same = true;
        for (int shift : {0, 8, 16})
            same = same && std::abs(static_cast<int>((pixel >> shift) & 0xFF) -
                                    static_cast<int>((look.colour >> shift) & 0xFF)) <= 8;
        count += same ? 1 : 0;
    }
    return count >= look.pixels;
}

// Does what a player does (`act`, which may do nothing) again and again, as a player who sees no
// answer does, until the game shows what the player waits for. The steps of a slow game take as long as
// they take: the limit only keeps a hung game from hanging CI.
testing::AssertionResult untilTheGameShows(GameProcess& game, const char* what, const std::function<bool()>& done,
                                           const std::function<void()>& act = nullptr)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(5);
    auto nextAct = std::chrono::steady_clock::now();
    while (!done())
    {
        if (game.waitForExit(0.0))
            return testing::AssertionFailure() << "the game ended with code " << *game.waitForExit(0.0)
                                               << " while waiting for " << what;
        const auto now = std::chrono::steady_clock::now();
        if (now >= end)
            return testing::AssertionFailure() << "the game never showed " << what;
        if (act && now >= nextAct)
        {
            act();
            // Once the game has answered, a further try does nothing (a second click on the intro's skip
            // button lands on the square's sky): a slow game only gets more tries.
            nextAct = now + std::chrono::seconds(1);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return testing::AssertionSuccess();
}

// What the sample game shows on a new player's way, in window pixels: the main menu's start button, the
// square's sky (no colour of the intro), the square's crowbar, and the crowbar in the inventory strip's
// first slot.
const Look startButton{400, 305, 20, 20, 0x3B598B, 300};
const Look squareSky{10, 10, 20, 20, 0x7895BC, 300};
const Look crowbarInTheSquare{231, 571, 46, 46, 0x46505F, 100};
const Look crowbarInTheFirstSlot{261, 708, 46, 39, 0x46505F, 100};
// Where the player clicks: a spot where no screen on the way has anything (a click skips a splash), the
// start button, the intro's skip button, a point of the crowbar.
const int nowhere[] = {900, 700};
const int start[] = {512, 328};
const int skipIntro[] = {947, 90};
const int crowbar[] = {240, 610};

// A new player's way into the game's first location: the splashes clicked away, a profile made, the
// main menu's start, the intro skipped, and the square's crowbar taken into the inventory (it lands in
// the strip's first slot). Nothing of the game is saved on the way.
testing::AssertionResult takeTheCrowbarAsANewPlayer(GameProcess& game, const std::string& userData)
{
    if (testing::AssertionResult shown = windowShows(game); !shown)
        return shown;
    const auto click = [&game](const int* point) {
        return [&game, point] { X11Windows::click(game.id(), title, point[0], point[1]); };
    };
    const auto showing = [&game](const Look& look) { return [&game, look] { return shows(game, look); }; };
    struct Step
    {
        const char* awaited;
        std::function<bool()> shown;
        std::function<void()> act;
    };
    const Step steps[] = {
        {"a profile made",
         [&] { return boost::filesystem::exists(userData + "/Mirewick Derezud/profiles.dat"); },
         [&] {
             X11Windows::click(game.id(), title, nowhere[0], nowhere[1]);
             X11Windows::pressKeys({"BackSpace", "BackSpace", "BackSpace", "BackSpace", "w", "r", "e", "n", "Return"});
         }},
        {"the main menu", showing(startButton), nullptr},
        {"the intro", [&] { return !shows(game, startButton); }, click(start)},
        {"the square", showing(squareSky), click(skipIntro)},
        {"the crowbar", showing(crowbarInTheSquare), nullptr},
        {"the crowbar in the inventory", showing(crowbarInTheFirstSlot), click(crowbar)},
    };
    for (const Step& step : steps)
        if (testing::AssertionResult reached = untilTheGameShows(game, step.awaited, step.shown, step.act); !reached)
            return reached;
    return testing::AssertionSuccess();
}

struct EndSignalCase : NamedCase
{
    // Sent 10 ms apart: a logout or a shutdown sends SIGTERM and SIGHUP at once.
    std::vector<int> signals;
};

class GameEndedBySignal : public testing::TestWithParam<EndSignalCase>
{
};
}

TEST(GameSmoke, OpensItsWindowRefusesASecondCopyAndEndsWhenTheWindowCloses)
{
    if (skipWithoutDisplay())
        GTEST_SKIP() << "no X display";

    TempDir userData;
    ASSERT_EQ(::setenv("XDG_DATA_HOME", userData.path().c_str(), 1), 0);

    GameProcess game;
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(windowShows(game));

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

// A logout, a shutdown, `kill`, a closed terminal or Ctrl+C ends the game as its closed window does: the
// game is saved, and the process ends normally, also when the system sends two of them at once.
TEST_P(GameEndedBySignal, SavesTheThingJustTakenAndEndsWithCodeZero)
{
    if (skipWithoutDisplay())
        GTEST_SKIP() << "no X display";

    TempDir userData;
    ASSERT_EQ(::setenv("XDG_DATA_HOME", userData.path().c_str(), 1), 0);

    GameProcess game;
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(takeTheCrowbarAsANewPlayer(game, userData.path()));

    for (int signal : GetParam().signals)
    {
        ASSERT_EQ(::kill(game.id(), signal), 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(game.waitForExit(600.0), 0) << "-1: ended by the signal";

    // The saved inventory begins with what the player carries: how many things, then each by its name.
    const std::string profiles = readAll(userData.path() + "/Mirewick Derezud/profiles.dat");
    EXPECT_NE(profiles.find("<uint value=\"1\" /><serializable><string value=\"crowbar\" /><int value=\"-1\" />"),
              std::string::npos)
        << "the saved game carries the crowbar alone:\n" << profiles.substr(0, 300);
}

INSTANTIATE_TEST_SUITE_P(EndSignals, GameEndedBySignal,
                         testing::Values(EndSignalCase{{"Terminate"}, {SIGTERM}}, EndSignalCase{{"HangUp"}, {SIGHUP}},
                                         EndSignalCase{{"Interrupt"}, {SIGINT}},
                                         EndSignalCase{{"TerminateThenHangUp"}, {SIGTERM, SIGHUP}},
                                         EndSignalCase{{"HangUpThenTerminate"}, {SIGHUP, SIGTERM}}),
                         testing::PrintToStringParamName());
