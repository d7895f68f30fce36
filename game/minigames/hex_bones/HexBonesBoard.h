#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <utility>
#include <vector>

class TiXmlElement;

namespace Gamecore
{
namespace Minigames
{
namespace Puzzles
{
namespace HexBones
{
class Minigame;

// The places of the hex bones board and which bone lies where: one slot per configured position with
// its depth and the tilt of a bone lying there, and a one-to-one placement of bones on slots that the
// scramble, the restore and the swaps change together with the record's arrangement.
class Board
{
public:
    // The scramble's first swaps, and the bounds of its draws.
    static const unsigned scrambleSwaps = 500;
    static const unsigned maxRedraws = 1000;
    static const unsigned maxExtraSwaps = 100000;

    // Reads one slot per "bone" {x, y} of "positions": (x, y, k x -0.01) for the k-th, and a tilt of
    // 0 to -19.99 degrees about z from one draw of the project generator. Throws as the configuration's
    // reads do, and MinigameConfig::InvalidValue when the slots are not one per bone; the slots read
    // before a failure stay.
    void readPositions(const TiXmlElement* positions, std::size_t bones);
    std::size_t slotCount() const { return slotPositions.size(); }

    // A fresh puzzle: the phrase in order, 500 random swaps, then more until the record's number of
    // correct slots is reached (given up after 100,000 more; the arrangement reached stays).
    void scramble(Minigame& record);
    // The saved arrangement: each bone in turn takes the lowest free slot holding its letter. False,
    // with the bones in order and the arrangement set to the phrase, when the arrangement does not
    // hold the phrase's letters.
    bool restore(Minigame& record);
    // Two different bones that are not locked, drawn from the generator (two draws a try; after 1,000
    // redraws the two lowest movable bones), swapped. Nothing when fewer than two may move.
    void swapRandomBones(Minigame& record);
    // Exchanges the two bones' slots and the letters of those slots in the arrangement.
    void swapBones(Minigame& record, std::uint32_t first, std::uint32_t second);

    // Gives the slots back depths -0.01 x (n - 1) (nearest) to 0 (farthest), keeping their order.
    void foldDepths();
    // Brings the bone's slot 1.0 nearer.
    void liftBone(std::uint32_t bone);

    // The sideways bulge of the first of two bones swapping from `from` to `to`: `deviation` long, at
    // right angles to the line between them (the second bone bulges the other way). None for two bones
    // on one spot, which have no line between them.
    static Math::Vector3 arcOffset(const Math::Vector3& from, const Math::Vector3& to, float deviation);
    // The points of that bulge over a swap of `duration` seconds, as (time, offset): none at both ends
    // and, with two segments or more, the offset times sin(j pi / segments) at j x duration / segments
    // between them. Fewer segments give a straight move.
    static std::vector<std::pair<double, Math::Vector3>> arcKeys(const Math::Vector3& offset, double duration,
                                                                 std::uint32_t segments);

    std::size_t boneCount() const { return slotOfBone.size(); }
    std::uint32_t slotOf(std::uint32_t bone) const { return slotOfBone[bone]; }
    std::uint32_t boneAt(std::uint32_t slot) const { return boneInSlot[slot]; }

    std::vector<Math::Vector3> slotPositions;
    std::vector<Math::Quaternion> slotRotations;

private:
    void placeInOrder(std::size_t bones);

    std::vector<std::uint32_t> slotOfBone;
    std::vector<std::uint32_t> boneInSlot;
};
}
}
}
}
