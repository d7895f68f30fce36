#pragma once

// A remembered position inside one animation, so that playing forward continues from where the
// last step ended instead of searching from the start. Made by the animation it belongs to.
class AnimationCursor
{
public:
    virtual ~AnimationCursor() = default;

    // The absolute time in seconds.
    virtual double time() const = 0;
};

// The position inside a key track: the key the cursor stands in (the key count once past the last
// key) and the time spent inside that key.
class AnimationKeysCursor : public AnimationCursor
{
public:
    double time() const override { return absoluteTime; }

    unsigned int keyIndex = 0;
    double timeInKey = 0.0;
    double absoluteTime = 0.0;
};

// A plain time, for animations that need no search (constants, animation sets).
class AnimationCursorTime : public AnimationCursor
{
public:
    double time() const override { return absoluteTime; }

    double absoluteTime = 0.0;
};
