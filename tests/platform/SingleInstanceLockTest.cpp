/*
 * Tests the cross-process lock by trying to take it in forked children. A child is refused while
 * this process holds the lock, and succeeds once the lock is released. A lock path that cannot be
 * created still counts as acquired.
 */
#include "platform/SingleInstanceLock.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace
{
// Exit code of a child process that tries to take the lock: 0 taken, 1 held elsewhere.
int lockInChild(const std::string& path)
{
    pid_t pid = ::fork();
    if (pid == 0)
    {
        Platform::SingleInstanceLock lock(path);
        ::_exit(lock.acquired() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Gives -1 when the child did not exit normally, so a crash never reads as 0 or 1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
}

TEST(SingleInstanceLock, SecondProcessIsRefusedWhileTheFirstHoldsTheLock)
{
    TempDir dir;
    std::string path = dir.path() + "/game.lock";
    {
        Platform::SingleInstanceLock first(path);
        ASSERT_TRUE(first.acquired());
        EXPECT_EQ(lockInChild(path), 1);
    }
    EXPECT_EQ(lockInChild(path), 0) << "released with its holder";
}

TEST(SingleInstanceLock, UncreatableLockFileDoesNotStopTheGame)
{
    Platform::SingleInstanceLock lock("/nonexistent-folder/for/the/lock");
    EXPECT_TRUE(lock.acquired());
}
