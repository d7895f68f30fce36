#pragma once

#include <cstdint>
#include <vector>

class TiXmlElement;

// One key of an interpolation track: separate arriving and leaving values and tangents, and the
// interpolation used from this key to the next.
struct InterpTrackKey
{
    // 0 constant, 1 linear, 2 Bezier, 3 and 4 Hermite; other values make the segment 0.
    std::uint32_t type = 0;
    // Editor flags: kept and written back, never used by evaluation.
    bool corner = false;
    bool broken = false;
    float time = 0.0f;
    float in = 0.0f;
    float out = 0.0f;
    float inTangentX = 0.0f;
    float inTangentY = 0.0f;
    float outTangentX = 0.0f;
    float outTangentY = 0.0f;
};

// A curve y(x) given by keys ordered by time, optionally repeating before its first key and after
// its last one. Particle function blocks evaluate it per particle.
class InterpTrack
{
public:
    std::vector<InterpTrackKey> keys;
    bool loopRight = false;
    bool loopLeft = false;

    // Inserts before the first key with a greater time, so keys at equal times keep their order.
    void insertKey(const InterpTrackKey& key);

    float evaluate(float x) const;

    // Reads the "looped" and "key" children of a track element (keys need not be sorted), replacing
    // the current content. Missing attributes raise TiXmlExt exceptions, bad numbers
    // boost::bad_lexical_cast.
    void read(const TiXmlElement& element);
    // Appends "looped" and one "key" per key to the element.
    void write(TiXmlElement& element) const;
};
