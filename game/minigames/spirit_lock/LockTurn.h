#pragma once

#include "game/minigames/spirit_lock/SpiritLockRecord.h"

#include <boost/optional.hpp>

// The rules by which the assembled spirit lock follows a drag round its centre and swings back, as pure
// functions of the record's values. Points are window pixels, which the scene shares (y down): a positive
// angle turns from +x towards +y.
namespace LockTurn
{
struct Point
{
    float x = 0.0f;
    float y = 0.0f;
};

// Where the pointer was, and when (see InputMoment).
struct Sample
{
    Point point;
    double moment = 0.0;
};

// 2 pi as the swing back reduces by it.
const float fullTurn = 6.2831855f;
// The swing back snaps to 0 below this angle (radians).
const float snapAngle = 0.1f;

// The pointer's turn from the last accepted point to p round the centre of a lock of radius R: none when
// p lies outside the record's ring, a vector has no length, or the direction changes by the record's
// maximum difference or more; otherwise the signed angle.
boost::optional<float> sweep(const Gamecore::Minigames::Puzzles::SpiritLock::Minigame& record, Point centre,
                             float radius, Point last, Point p);
// How far the lock turns in a frame of `seconds` towards the pointer's sweep, `pending` of which
// `applied` is turned already: none below the record's minimum difference, else at most the turn velocity
// either way.
boost::optional<float> turnStep(const Gamecore::Minigames::Puzzles::SpiritLock::Minigame& record, float pending, float applied,
               double seconds);
// A hand cannot stop on an angle exactly, nor tell one degree from the next: a step counts this far short
// of its angle (radians), on top of the record's minimum difference, below which the lock stands short of
// the pointer.
const float handReach = 3.0f * 0.017453292f;
// How far short of a step's angle the lock may stop and still reach it: the hand's reach with the
// record's minimum difference, but at most a quarter of the smallest turn from one angle of the sequence
// to the next (the first from 0), so that the stretches that count for two steps never meet.
float reach(const Gamecore::Minigames::Puzzles::SpiritLock::Minigame& record);
// The lock turned from the last reached angle `previous` on to `angle` came to the step angle `target`:
// passed it, or came within the reach of it. A step at the last reached angle is never reached.
bool reaches(const Gamecore::Minigames::Puzzles::SpiritLock::Minigame& record, float previous, float target,
             float angle);
// The angle a swing back starts from: whole turns taken off until it lies within one turn of 0.
float swingStart(float angle);
// The angle after one frame of a swing back towards 0, snapped to 0 when near it.
float swingBack(float angle, float velocity, double seconds);
}
