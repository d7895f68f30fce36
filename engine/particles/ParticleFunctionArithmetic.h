#pragma once

#include "engine/particles/ParticleFunction.h"
#include "engine/particles/ParticleFunctionOutput.h"
#include "platform/math/Vector3.h"

#include <type_traits>

// The arithmetic function blocks. Nothing is cached: every call evaluates both inputs again, and
// the order in which they are evaluated is fixed per block, because random sources behind them
// draw from the one shared generator and data files rely on the resulting sequence.

// x + y; evaluates y, then x.
template <class T>
class ParticleFunctionAdd : public ParticleFunction, public ParticleFunctionOutput<T>
{
public:
    ParticleFunctionAdd(ParticleFunctionOutput<T>& x, ParticleFunctionOutput<T>& y) : x_(x), y_(y) {}

    T value(const ParticleCursor& cursor) override
    {
        const T y = y_.value(cursor);
        const T x = x_.value(cursor);
        return x + y;
    }

private:
    ParticleFunctionOutput<T>& x_;
    ParticleFunctionOutput<T>& y_;
};

// x - y; the float block evaluates x first, the vector block y first.
template <class T>
class ParticleFunctionSub : public ParticleFunction, public ParticleFunctionOutput<T>
{
public:
    ParticleFunctionSub(ParticleFunctionOutput<T>& x, ParticleFunctionOutput<T>& y) : x_(x), y_(y) {}

    T value(const ParticleCursor& cursor) override
    {
        if constexpr (std::is_same_v<T, float>)
        {
            const T x = x_.value(cursor);
            const T y = y_.value(cursor);
            return x - y;
        }
        else
        {
            const T y = y_.value(cursor);
            const T x = x_.value(cursor);
            return x - y;
        }
    }

private:
    ParticleFunctionOutput<T>& x_;
    ParticleFunctionOutput<T>& y_;
};

// x * y (a vector scaled by a float for the vector block); evaluates y, then x.
template <class X, class Y, class R>
class ParticleFunctionMul : public ParticleFunction, public ParticleFunctionOutput<R>
{
public:
    ParticleFunctionMul(ParticleFunctionOutput<X>& x, ParticleFunctionOutput<Y>& y) : x_(x), y_(y) {}

    R value(const ParticleCursor& cursor) override
    {
        const Y y = y_.value(cursor);
        const X x = x_.value(cursor);
        return x * y;
    }

private:
    ParticleFunctionOutput<X>& x_;
    ParticleFunctionOutput<Y>& y_;
};

// x / y with IEEE semantics (a zero y gives an infinity or NaN); evaluates x, then y.
template <class T>
class ParticleFunctionDiv : public ParticleFunction, public ParticleFunctionOutput<T>
{
public:
    ParticleFunctionDiv(ParticleFunctionOutput<T>& x, ParticleFunctionOutput<T>& y) : x_(x), y_(y) {}

    T value(const ParticleCursor& cursor) override
    {
        const T x = x_.value(cursor);
        const T y = y_.value(cursor);
        return x / y;
    }

private:
    ParticleFunctionOutput<T>& x_;
    ParticleFunctionOutput<T>& y_;
};
