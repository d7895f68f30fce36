/*
 * Tests the particle function nodes (arithmetic, division by zero, split and join, clamp,
 * interpolation tracks and distributions) by wiring them to Recorded sources. Each Recorded source
 * appends its name letter to a shared log string whenever it is evaluated. Each test can then
 * check both the value a node returns and the order in which it pulled its inputs. Every
 * evaluation is given the same default cursor, because none of these sources reads it.
 */
#include "engine/particles/ParticleCursor.h"
#include "engine/particles/ParticleFunctionArithmetic.h"
#include "engine/particles/ParticleFunctionClamp.h"
#include "engine/particles/ParticleFunctionDistributionTyped.h"
#include "engine/particles/ParticleFunctionInterpTrack.h"
#include "engine/particles/ParticleFunctionJoin.h"
#include "engine/particles/ParticleFunctionSplit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using Math::Vector3;

namespace
{
// A value source that notes every evaluation in a shared log.
template <class T>
class Recorded : public ParticleFunctionOutput<T>
{
public:
    // Holds a reference to the caller's log, so the log string must outlive the source.
    Recorded(std::string& log, char name, T value) : log_(log), name_(name), value_(value) {}
    T value(const ParticleCursor&) override
    {
        // Appending one letter per call makes the log spell the evaluation order: an add that
        // reads y and then x leaves "yx".
        log_ += name_;
        return value_;
    }

private:
    std::string& log_;
    char name_;
    T value_;
};

// Counts its samples: every evaluation must draw anew.
class Counting : public Distribution<float>
{
public:
    // Pre-increment makes the first sample 1 and the second 2, so each returned value also counts
    // the draws.
    float sample() override { return static_cast<float>(++count); }
    int count = 0;
};

// Shared by every test; none of the sources used here reads it.
const ParticleCursor cursor;
}

TEST(ParticleFunction, ArithmeticResultsAndInputOrder)
{
    std::string log;
    Recorded<float> fx(log, 'x', 3), fy(log, 'y', 4);
    Recorded<Vector3> vx(log, 'x', {1, 2, 3}), vy(log, 'y', {4, 6, 8});

    ParticleFunctionAdd<float> add(fx, fy);
    ParticleFunctionSub<float> sub(fx, fy);
    ParticleFunctionMul<float, float, float> mul(fx, fy);
    ParticleFunctionDiv<float> div(fx, fy);
    ParticleFunctionAdd<Vector3> addVector(vx, vy);
    ParticleFunctionSub<Vector3> subVector(vx, vy);
    ParticleFunctionMul<Vector3, float, Vector3> scale(vx, fy);

    // Binds a node through its base interface, together with the value and the log string it must
    // produce.
    struct FloatCase
    {
        ParticleFunctionOutput<float>& f;
        float expected;
        std::string order;
    };
    // Traced values: 3 + 4 = 7 (y read first), 3 - 4 = -1 (x first), 3 * 4 = 12 (y first), 3 / 4 =
    // 0.75 (x first). All of them are exact in float, so EXPECT_EQ is safe.
    const FloatCase floats[] = {{add, 7, "yx"}, {sub, -1, "xy"}, {mul, 12, "yx"}, {div, 0.75f, "xy"}};
    for (const FloatCase& c : floats)
    {
        // Cleared per case so the log holds only this evaluation's reads.
        log.clear();
        EXPECT_EQ(c.f.value(cursor), c.expected);
        EXPECT_EQ(log, c.order);
    }

    struct VectorCase
    {
        ParticleFunctionOutput<Vector3>& f;
        Vector3 expected;
        std::string order;
    };
    // (1,2,3) + (4,6,8) = (5,8,11); (1,2,3) - (4,6,8) = (-3,-4,-5); (1,2,3) scaled by fy's 4 =
    // (4,8,12). All three read y first.
    const VectorCase vectors[] = {
        {addVector, {5, 8, 11}, "yx"}, {subVector, {-3, -4, -5}, "yx"}, {scale, {4, 8, 12}, "yx"}};
    for (const VectorCase& c : vectors)
    {
        log.clear();
        EXPECT_EQ(c.f.value(cursor), c.expected);
        EXPECT_EQ(log, c.order);
    }
}

TEST(ParticleFunction, DivisionByZeroFollowsIeee)
{
    std::string log;
    Recorded<float> one(log, 'x', 1), zero(log, 'y', 0), zeroToo(log, 'x', 0);
    // Under IEEE rules 1 / 0 is infinity and 0 / 0 is NaN, so no exception or trap is expected.
    EXPECT_TRUE(std::isinf(ParticleFunctionDiv<float>(one, zero).value(cursor)));
    EXPECT_TRUE(std::isnan(ParticleFunctionDiv<float>(zeroToo, zero).value(cursor)));
}

TEST(ParticleFunction, SubtractingEqualVectorsGivesZero)
{
    std::string log;
    Recorded<Vector3> v(log, 'v', {1.5f, -2, 7});
    // The same source feeds both sides and is read twice; the result must equal the
    // default-constructed Vector3.
    EXPECT_EQ(ParticleFunctionSub<Vector3>(v, v).value(cursor), Vector3());
}

TEST(ParticleFunction, SplitAndJoin)
{
    std::string log;
    Recorded<Vector3> v(log, 'v', {1, 2, 3});
    ParticleFunctionSplit split(v);
    EXPECT_EQ(split.outputX().value(cursor), 1);
    EXPECT_EQ(split.outputY().value(cursor), 2);
    EXPECT_EQ(split.outputZ().value(cursor), 3);
    // Each output evaluates the vector anew.
    EXPECT_EQ(log, "vvv");

    log.clear();
    Recorded<float> x(log, 'x', 4), y(log, 'y', 5), z(log, 'z', 6);
    // Join reads its three scalar inputs in x, y, z order.
    EXPECT_EQ(ParticleFunctionJoin(x, y, z).value(cursor), Vector3(4, 5, 6));
    EXPECT_EQ(log, "xyz");
}

TEST(ParticleFunction, ClampUsesItsBounds)
{
    std::string log;
    Recorded<float> high(log, 'x', 5), low(log, 'x', -3), inside(log, 'x', 1.5f);
    // The bounds a block read from a file has: everything becomes 0.
    EXPECT_EQ(ParticleFunctionClamp(high, 0, 0).value(cursor), 0);
    EXPECT_EQ(ParticleFunctionClamp(low, 0, 0).value(cursor), 0);
    // 5 is cut to the upper bound 2, -3 is raised to the lower bound -1, and 1.5 passes unchanged.
    EXPECT_EQ(ParticleFunctionClamp(high, -1, 2).value(cursor), 2);
    EXPECT_EQ(ParticleFunctionClamp(low, -1, 2).value(cursor), -1);
    EXPECT_EQ(ParticleFunctionClamp(inside, -1, 2).value(cursor), 1.5f);
}

TEST(ParticleFunction, TracksEvaluateTheirInput)
{
    // Key a keeps its default time and values and gets type 1; key b sits at time 2 with in and
    // out values of 4. The expected 1 at input 0.5 lies on a straight line from 0 at time 0 to 4
    // at time 2.
    InterpTrack ramp;
    InterpTrackKey a, b;
    a.type = 1;
    b.time = 2;
    b.in = b.out = 4;
    ramp.keys = {a, b};
    // A track holding only key b; the test expects its value, 4, whatever the input.
    InterpTrack constant;
    constant.keys = {b};

    std::string log;
    Recorded<float> x(log, 'x', 0.5f);
    EXPECT_EQ(ParticleFunctionInterpTrack(x, ramp).value(cursor), 1);
    EXPECT_EQ(log, "x");

    log.clear();
    // The components use ramp, constant and an empty track in that order, giving (1, 4, 0).
    EXPECT_EQ(ParticleFunctionInterpTrack3(x, ramp, constant, InterpTrack()).value(cursor), Vector3(1, 4, 0));
    // Once per component.
    EXPECT_EQ(log, "xxx");
}

TEST(ParticleFunction, DistributionSamplesOnEveryEvaluation)
{
    boost::intrusive_ptr<Counting> counting(new Counting);
    ParticleFunctionDistributionTyped<float> f(counting);
    // Each call draws a fresh sample instead of caching the first: 1, then 2.
    EXPECT_EQ(f.value(cursor), 1);
    EXPECT_EQ(f.value(cursor), 2);
    EXPECT_EQ(counting->count, 2);
}
