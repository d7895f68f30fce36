#include "platform/SingleInstanceLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

Platform::SingleInstanceLock::SingleInstanceLock(const std::string& lockFilePath)
{
    // Close-on-exec keeps the lock out of programs we start (the unpack program must not hold it).
    fd = ::open(lockFilePath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    int result;
    do
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result != 0)
    {
        heldElsewhere = errno == EWOULDBLOCK;
        ::close(fd);
        fd = -1;
    }
}

Platform::SingleInstanceLock::~SingleInstanceLock()
{
    if (fd >= 0)
        ::close(fd); // closing the last descriptor releases the lock
}
