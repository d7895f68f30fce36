#pragma once

#include <string>

namespace Platform
{
// Holds an exclusive advisory lock on a file for as long as it lives, so a second copy of the game
// can tell that one is already running. The kernel drops the lock when the process ends, however
// it ends, so a crash never leaves a stale lock behind.
class SingleInstanceLock
{
public:
    explicit SingleInstanceLock(const std::string& lockFilePath);
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // False only when another process holds the lock. A lock file that cannot be created at all
    // does not stop the game: it then runs as if it were the only copy.
    bool acquired() const { return !heldElsewhere; }

private:
    int fd = -1;
    bool heldElsewhere = false;
};
}
