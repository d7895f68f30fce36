#pragma once

#include "engine/anim/AnimationValueTraits.h"
#include "engine/render/TextureInst.h"

#include <boost/intrusive_ptr.hpp>

// The picture value of animations: each key or constant holds its own playing texture.
typedef boost::intrusive_ptr<TextureInst> AnimationPicture;

template <>
struct AnimationValueTraits<AnimationPicture>
{
    // A mixer keeps no reference: the instances that hold the pictures outlive the frame's mix.
    typedef TextureInst* Mixed;
    static Mixed toMixed(const AnimationPicture& value) { return value.get(); }
    // Pictures do not blend: the first one stays.
    static Mixed between(Mixed a, Mixed, float) { return a; }
};
