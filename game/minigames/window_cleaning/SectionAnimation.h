#pragma once

#include <boost/intrusive_ptr.hpp>

#include <string>

class SceneNode;
template <class N>
class AnimationSet;
template <class N>
class AnimationSetCallback;

namespace Gamecore
{
namespace Minigames
{
namespace Puzzles
{
namespace WindowCleaning
{
// The set that takes a section's grease away, and the one that brings it back.
extern const char* const greaseDisappearSet;
extern const char* const greaseReappearSet;

// Plays the set once on the section's object, forward, with the listener told when it has finished:
// a new instance in a new slot of weight 1, its looped flag as the set defines it. A set that does
// not load is the manager's default set, which ends at once. Returns the set played (null only
// without a manager or default), by which the finished slot is removed again.
boost::intrusive_ptr<AnimationSet<SceneNode>> playSectionAnimation(SceneNode& section, const std::string& setPath,
    AnimationSetCallback<SceneNode>* listener);
}
}
}
}
