#include "engine/particles/DistributionBox.h"
#include "engine/particles/DistributionRandomRange.h"
#include "engine/particles/DistributionRandomTexLayoutPos.h"

#include "platform/Random.h"

#include <gtest/gtest.h>

#include <vector>

using Math::Vector3;

namespace
{
// The next n values of the generator after seeding it; the generator is left seeded again, so
// the code under test sees exactly these values.
std::vector<int> upcoming(unsigned seed, int n)
{
    Random::srand(seed);
    std::vector<int> values;
    for (int i = 0; i < n; ++i)
        values.push_back(Random::rand());
    Random::srand(seed);
    return values;
}

// Seeds the generator so that its next value is the wanted one.
void seedForNext(int wanted)
{
    for (unsigned seed = 0;; ++seed)
    {
        Random::srand(seed);
        if (Random::rand() == wanted)
        {
            Random::srand(seed);
            return;
        }
    }
}

float u(int draw) { return static_cast<float>(draw / 32767.0); }

template <class T>
T sampleAfter(int draw, Distribution<T>& distribution)
{
    seedForNext(draw);
    return distribution.sample();
}
}

TEST(Distribution, FixedDrawsNothing)
{
    const std::vector<int> draws = upcoming(7, 1);
    DistributionFixed<unsigned int> fixed(5);
    EXPECT_EQ(fixed.sample(), 5u);
    EXPECT_EQ(Random::rand(), draws[0]);
}

TEST(Distribution, RangeEndsAreReachedAndUnsignedTruncates)
{
    DistributionRandomRange<float> floats(2, 4);
    EXPECT_EQ(sampleAfter(0, floats), 2.0f);
    EXPECT_EQ(sampleAfter(32767, floats), 4.0f);
    EXPECT_EQ(sampleAfter(16383, floats), (1 - u(16383)) * 2.0f + u(16383) * 4.0f);

    DistributionRandomRange<unsigned int> counts(1, 3);
    EXPECT_EQ(sampleAfter(0, counts), 1u);
    EXPECT_EQ(sampleAfter(32766, counts), 2u);
    EXPECT_EQ(sampleAfter(32767, counts), 3u);

    // Near the top of the type the single-precision mix rounds beyond it: it is clamped, not wrapped.
    DistributionRandomRange<unsigned int> huge(4294967295u, 4294967295u);
    EXPECT_EQ(sampleAfter(16383, huge), 4294967295u);
    EXPECT_EQ(sampleAfter(32767, huge), 4294967295u);

    DistributionRandomRange<double> seconds(0.5, 1.5);
    EXPECT_EQ(sampleAfter(32767, seconds), 1.5);
    EXPECT_DOUBLE_EQ(sampleAfter(8191, seconds), (1.0f - u(8191)) * 0.5 + u(8191) * 1.5);
}

TEST(Distribution, EachRandomKindDrawsInItsOrder)
{
    // A vector range uses one draw for all three components: a point on the segment.
    std::vector<int> draws = upcoming(99, 2);
    DistributionRandomRange<Vector3> segment({0, 0, 0}, {2, 4, 6});
    const float t = u(draws[0]);
    EXPECT_EQ(segment.sample(), Vector3(t * 2, t * 4, t * 6));
    EXPECT_EQ(Random::rand(), draws[1]);

    // A box draws z, then y, then x.
    draws = upcoming(1234, 4);
    DistributionBox box({0, 0, 0}, {1, 1, 1});
    EXPECT_EQ(box.sample(), Vector3(u(draws[2]), u(draws[1]), u(draws[0])));
    EXPECT_EQ(Random::rand(), draws[3]);

    // A texture cell draws the column, then the row.
    draws = upcoming(4321, 3);
    ParticleMesh::DistributionRandomTexLayoutPos cells(4, 3);
    const ParticleMesh::TextureLayoutPos cell = cells.sample();
    EXPECT_EQ(cell.column, draws[0] % 4);
    EXPECT_EQ(cell.row, draws[1] % 3);
    EXPECT_EQ(Random::rand(), draws[2]);
}

TEST(Distribution, TextureCellWithoutSlicesStaysAtZero)
{
    const std::vector<int> draws = upcoming(55, 3);
    ParticleMesh::DistributionRandomTexLayoutPos cells(0, 2);
    const ParticleMesh::TextureLayoutPos cell = cells.sample();
    EXPECT_EQ(cell.column, 0);
    // The draw for the empty count is still made, so the row comes from the second value.
    EXPECT_EQ(cell.row, draws[1] % 2);
    EXPECT_EQ(Random::rand(), draws[2]);
}
