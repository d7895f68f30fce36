#include "platform/MemoryReturn.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Platform
{
void returnLargeBlocksToSystem()
{
#if defined(__GLIBC__)
    // glibc's own starting threshold, now kept fixed (setting it turns the raising off).
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}
}
