/*
 * Evaluates and serializes a keyed curve. read adds keys through insertKey, which keeps them
 * sorted by time so evaluate can scan neighbouring pairs. evaluate clamps or wraps a time outside
 * the keys and finds the segment that contains it. It then interpolates by the left key's type:
 * held, linear, Bezier approximated by quadratics, or cubic Hermite built from the tangents.
 */
#include "engine/particles/InterpTrack.h"

#include "engine/core/TiXmlExt.h"

#include <boost/lexical_cast.hpp>
#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
// The smallest normal float: segments not longer than this are treated as having no length.
const float minSegment = 1.1754944e-38f;

// Approximates the cubic Bezier segment from key k to key n at fraction s of its time span.
// Tangents scaled by dt place the inner controls. The half whose x range should hold the target
// time is chosen, its quadratic x(r) = target is solved for r, and y is evaluated at that r.
float bezierSegment(const InterpTrackKey& k, const InterpTrackKey& n, float t0, float t1, float s)
{
    const float dt = t1 - t0;
    const float p0x = t0, p0y = k.out;
    const float p1x = t0 + k.outTangentX * dt, p1y = k.out + k.outTangentY * dt;
    const float p2x = t1 + n.inTangentX * dt, p2y = n.in + n.inTangentY * dt;
    const float p3x = t1, p3y = n.in;
    const float mx = (p1x + p2x) * 0.5f, my = (p1y + p2y) * 0.5f;
    const float target = t0 + (t1 - t0) * s;

    // The cubic is approximated by two quadratics split at the midpoint of the inner controls.
    float a0, a1, a2, y0, y1, y2;
    // With control x values 0, 0.2, 0.8 and 1, mx is 0.5. A target of 0.3 uses the left half (0,
    // 0.2, 0.5), and a target of 0.7 uses the right half (0.5, 0.8, 1).
    if (mx > target)
    {
        a0 = p0x, a1 = p1x, a2 = mx;
        y0 = p0y, y1 = p1y, y2 = my;
    }
    else
    {
        a0 = mx, a1 = p2x, a2 = p3x;
        y0 = my, y1 = p2y, y2 = p3y;
    }

    // These are the coefficients of a r^2 + b r + c = x(r) - target, expanded from (1-r)^2 a0 +
    // 2r(1-r) a1 + r^2 a2.
    const float a = a0 - 2.0f * a1 + a2;
    const float b = 2.0f * (a1 - a0);
    const float c = a0 - target;
    float r;
    if (std::fabs(a) <= 0.00001f)
        r = -c / b;
    else
    {
        const float d = b * b - 4.0f * a * c;
        if (d < 0.0f)
            // No point of this quadratic has the wanted abscissa: take the end nearer to it rather
            // than a parameter far outside the curve.
            r = std::fabs(target - a0) <= std::fabs(target - a2) ? 0.0f : 1.0f;
        else if (d == 0.0f)
            r = -b / (2.0f * a);
        else
        {
            const float root = std::sqrt(d);
            const float r0 = (root - b) / (2.0f * a);
            const float r1 = (-b - root) / (2.0f * a);
            r = std::fabs(r0 - 0.5f) < std::fabs(r1 - 0.5f) ? r0 : r1;
        }
    }
    const float q = 1.0f - r;
    return q * q * y0 + 2.0f * r * q * y1 + r * r * y2;
}
}

void InterpTrack::insertKey(const InterpTrackKey& key)
{
    // upper_bound places a key after any keys with equal time, so keys with duplicate times keep
    // their insertion order.
    const auto at = std::upper_bound(keys.begin(), keys.end(), key.time,
                                     [](float time, const InterpTrackKey& k) { return time < k.time; });
    keys.insert(at, key);
}

float InterpTrack::evaluate(float x) const
{
    const std::size_t n = keys.size();
    if (n == 0)
        return 0.0f;
    const InterpTrackKey& first = keys.front();
    const InterpTrackKey& last = keys.back();
    const float span = last.time - first.time;
    // Keys that all sit at one time leave nothing to repeat (and fmod by 0 would give NaN).
    const bool canLoop = n > 1 && span > 0.0f;

    if (x < first.time)
    {
        if (!canLoop || !loopLeft)
            return first.in;
        // With keys at 1 and 3 (span 2), x = 0.5 becomes 3 - fmod(0.5, 2) = 2.5. An x a whole
        // number of spans before the first key lands on last.time, and the next test handles it.
        x = last.time - std::fmod(first.time - x, span);
    }
    if (x >= last.time)
    {
        if (!canLoop || !loopRight)
            return last.out;
        // With keys at 1 and 3, x = 4.5 becomes fmod(1.5, 2) + 1 = 2.5. x exactly at the last key
        // wraps to the first key's time instead of returning last.out.
        x = std::fmod(x - last.time, span) + first.time;
    }

    for (std::size_t i = 0; i + 1 < n; ++i)
    {
        const InterpTrackKey& k = keys[i];
        const InterpTrackKey& next = keys[i + 1];
        if (!(k.time <= x && x <= next.time))
            continue;
        const float t0 = k.time;
        const float t1 = next.time;
        // A segment with no length, as with duplicate key times, yields the left key's out value
        // without dividing by dt.
        if (t1 - t0 <= minSegment)
            return k.out;
        const float dt = t1 - t0;
        const float s = (x - t0) / dt;
        switch (k.type)
        {
        // Type 0 holds out over the whole segment. Type 1 blends from out to the next key's in:
        // out 2 and in 6 at s = 0.25 give 3.
        case 0:
            return k.out;
        case 1:
            return k.out * (1.0f - s) + next.in * s;
        case 2:
            return bezierSegment(k, next, t0, t1, s);
        // Types 3 and 4 share a cubic Hermite curve whose end slopes are each tangent's y/x ratio
        // scaled by dt.
        case 3:
        case 4:
        {
            const float m0 = dt * k.outTangentY / k.outTangentX;
            const float m1 = dt * next.inTangentY / next.inTangentX;
            const float s2 = s * s;
            const float s3 = s2 * s;
            return (s3 - 2.0f * s2 + s) * m0 + (2.0f * s3 - 3.0f * s2 + 1.0f) * k.out + (3.0f * s2 - 2.0f * s3) * next.in +
                   (s3 - s2) * m1;
        }
        default:
            return 0.0f;
        }
    }
    // Reached only when x lies in no segment, for example when x is NaN.
    return 0.0f;
}

void InterpTrack::read(const TiXmlElement& element)
{
    // Reading replaces the whole track, and a missing looped element leaves both loop flags off.
    keys.clear();
    loopLeft = false;
    loopRight = false;
    if (const TiXmlElement* looped = element.FirstChildElement("looped"))
    {
        loopLeft = TiXmlExt::attribute<int>(looped, "left") != 0;
        loopRight = TiXmlExt::attribute<int>(looped, "right") != 0;
    }
    for (const TiXmlElement* e = element.FirstChildElement("key"); e; e = e->NextSiblingElement("key"))
    {
        InterpTrackKey key;
        key.type = static_cast<std::uint32_t>(TiXmlExt::attribute<int>(e, "type"));
        key.time = TiXmlExt::attribute<float>(e, "time");
        key.in = TiXmlExt::attribute<float>(e, "in");
        key.corner = TiXmlExt::attribute<int>(e, "corner") != 0;
        key.broken = TiXmlExt::attribute<int>(e, "broken") != 0;
        key.out = TiXmlExt::attribute<float>(e, "out");
        key.inTangentX = TiXmlExt::attribute<float>(e, "intanx");
        key.inTangentY = TiXmlExt::attribute<float>(e, "intany");
        key.outTangentX = TiXmlExt::attribute<float>(e, "outtanx");
        key.outTangentY = TiXmlExt::attribute<float>(e, "outtany");
        insertKey(key);
    }
}

void InterpTrack::write(TiXmlElement& element) const
{
    const auto text = [](auto value) { return boost::lexical_cast<std::string>(value); };
    TiXmlElement* looped = TiXmlExt::appendChildElement(&element, "looped");
    looped->SetAttribute("left", loopLeft ? "1" : "0");
    looped->SetAttribute("right", loopRight ? "1" : "0");
    for (const InterpTrackKey& key : keys)
    {
        TiXmlElement* e = TiXmlExt::appendChildElement(&element, "key");
        e->SetAttribute("type", text(static_cast<int>(key.type)));
        e->SetAttribute("corner", key.corner ? "1" : "0");
        e->SetAttribute("broken", key.broken ? "1" : "0");
        e->SetAttribute("time", text(key.time));
        e->SetAttribute("in", text(key.in));
        e->SetAttribute("out", text(key.out));
        e->SetAttribute("intanx", text(key.inTangentX));
        e->SetAttribute("intany", text(key.inTangentY));
        e->SetAttribute("outtanx", text(key.outTangentX));
        e->SetAttribute("outtany", text(key.outTangentY));
    }
}
