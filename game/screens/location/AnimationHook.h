#pragma once

#include "engine/anim/AnimationSetCallback.h"

#include <boost/intrusive_ptr.hpp>

namespace Gamecore
{
class Object;
}

namespace FsmStates
{
// Tells a location object's script when one of its attached animation sets has finished. The
// animation-set instance owns it (it is connected holding a reference).
class AnimationHook : public AnimationSetCallback<SceneNode>
{
public:
    explicit AnimationHook(Gamecore::Object* object);
    ~AnimationHook() override;

    void finished(AnimationSetInst<SceneNode>* instance) override;

private:
    // Kept alive: the script may drop the object from its location while the instance plays on.
    boost::intrusive_ptr<Gamecore::Object> object;
};
}
