#include "platform/QuitSignals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace
{
// The wait status of a child process that runs `body` and then exits with code 0. The child starts with
// the end signals at their default actions, as a desktop or a terminal starts the game (this test may run
// as a script's background job, which ignores Ctrl+C).
template <class Body>
int statusOfChild(Body body)
{
    const pid_t pid = ::fork();
    if (pid == 0)
    {
        for (int signal : {SIGTERM, SIGHUP, SIGINT})
            std::signal(signal, SIG_DFL);
        body();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}
}

// A person asking again (a second Ctrl+C, the same `kill` twice) will not wait for the save; the system
// ending a session sends SIGTERM and SIGHUP at once, and the save goes on.
TEST(QuitSignals, TheSameSignalAgainEndsTheProcessAndAnotherKindChangesNothing)
{
    struct Case
    {
        std::vector<int> signals;
        int endedBy; // 0: the process went on to its own end
    };
    const Case cases[] = {
        {{SIGINT, SIGINT}, SIGINT},
        {{SIGTERM, SIGTERM}, SIGTERM},
        {{SIGHUP, SIGHUP}, SIGHUP},
        {{SIGTERM, SIGHUP}, 0},
        {{SIGHUP, SIGTERM}, 0},
        {{SIGINT, SIGHUP}, 0},
        {{SIGTERM, SIGINT}, 0},
        {{SIGTERM, SIGHUP, SIGINT}, 0},
        {{SIGTERM, SIGHUP, SIGTERM}, SIGTERM},
    };
    for (const Case& c : cases)
    {
        const int status = statusOfChild([&c] {
            Platform::QuitSignals quitSignals;
            for (int signal : c.signals)
                std::raise(signal);
            if (!Platform::quitSignalReceived())
                ::_exit(1);
        });
        std::string sent;
        for (int signal : c.signals)
            sent += std::string(sent.empty() ? "" : " then ") + ::strsignal(signal);
        if (c.endedBy)
        {
            ASSERT_TRUE(WIFSIGNALED(status)) << sent << ": exit code " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
            EXPECT_EQ(WTERMSIG(status), c.endedBy) << sent;
        }
        else
        {
            ASSERT_TRUE(WIFEXITED(status)) << sent << ": ended by " << ::strsignal(WTERMSIG(status));
            EXPECT_EQ(WEXITSTATUS(status), 0) << sent << ": no quit was noted";
        }
    }
}

TEST(QuitSignals, ASignalIgnoredByWhoeverStartedTheGameStaysIgnored)
{
    // nohup, and a script that starts the game as a background job, which ignores Ctrl+C.
    const int status = statusOfChild([] {
        std::signal(SIGHUP, SIG_IGN);
        Platform::QuitSignals quitSignals;
        std::raise(SIGHUP);
        if (Platform::quitSignalReceived())
            ::_exit(1);
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the ignored signal was taken as a quit request";
}

TEST(QuitSignals, WithoutThemTheSignalsActAsBeforeAndNoQuitIsNoted)
{
    const int status = statusOfChild([] {
        {
            Platform::QuitSignals quitSignals;
            std::raise(SIGTERM);
        }
        if (Platform::quitSignalReceived())
            ::_exit(1);
        std::raise(SIGTERM);
    });
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
}
