/*
 * Default behaviour shared by animations: assign takes nothing over, and seekToEnd seeks to the
 * length.
 */
#include "engine/anim/Animation.h"

#include "engine/anim/AnimationCursor.h"
#include "engine/anim/AnimationInst.h"

Animation::~Animation() = default;

Animation& Animation::assign(const Animation&)
{
    return *this;
}

void Animation::seekToEnd(AnimationCursor& cursor) const
{
    seek(cursor, length());
}
