#pragma once

// The project's one random generator, shaped like the C runtime's srand/rand of the classic Windows
// runtime: a linear congruential generator giving values 0..32767. Game choices (rounds, hints,
// particle distributions, puzzle set-ups) depend on its exact sequence, so nothing calls std::rand.
namespace Random
{
constexpr int RandMax = 32767;

// Restarts the sequence; the state before the first call is as if seeded with 1.
void srand(unsigned int seed);

// The next value in 0..RandMax.
int rand();
}
