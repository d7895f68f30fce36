#pragma once

#include "engine/core/IntrusivePtrBase.h"

// A node's playing use of an animation set. Only the shape the slot list needs is here: a
// reference-counted object that a slot can hold and release. Nothing creates one yet, so the
// slot lists of nodes stay empty until animation sets are built on top of it.
template <class T>
class AnimationSetInst : public virtual IntrusivePtrBase
{
};
