#include "platform/Random.h"

namespace
{
// Main thread only, like every caller of the generator.
unsigned int state = 1;
}

void Random::srand(unsigned int seed)
{
    state = seed;
}

int Random::rand()
{
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7fffu);
}
