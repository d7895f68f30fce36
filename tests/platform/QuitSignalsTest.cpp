#include "platform/QuitSignals.h"

#include <gtest/gtest.h>

#include <csignal>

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

TEST(QuitSignals, ASecondSignalWhileQuittingEndsTheProcessByThatSignal)
{
    const int status = statusOfChild([] {
        Platform::QuitSignals quitSignals;
        std::raise(SIGTERM);
        if (!Platform::quitSignalReceived())
            ::_exit(1);
        std::raise(SIGINT);
        ::_exit(2);
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit code " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    EXPECT_EQ(WTERMSIG(status), SIGINT);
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
