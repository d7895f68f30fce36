/*
 * Implements the board's slot geometry and the placement of bones on slots. readPositions builds
 * the slot positions and tilts from the configuration. scramble or restore then fill slotOfBone
 * and boneInSlot, two inverse maps that swapBones keeps in step with each other and with the
 * record's arrangement string, so that arrangement[slot] stays the letter of the bone lying there.
 * foldDepths and liftBone change only slot depths. arcOffset and arcKeys are pure helpers for the
 * swap animation.
 */
#include "game/minigames/hex_bones/HexBonesBoard.h"

#include "engine/core/TiXmlExt.h"
#include "game/minigames/MinigameConfig.h"
#include "game/minigames/hex_bones/HexBonesRecord.h"
#include "game/minigames/puzzles/frame/SortPairsByKey.h"
#include "platform/Random.h"

#include <tinyxml.h>

#include <cmath>

namespace Gamecore
{
namespace Minigames
{
namespace Puzzles
{
namespace HexBones
{
void Board::readPositions(const TiXmlElement* positions, std::size_t bones)
{
    slotPositions.clear();
    slotRotations.clear();
    for (const TiXmlElement* bone = positions->FirstChildElement("bone"); bone; bone = bone->NextSiblingElement("bone"))
    {
        // Each later slot lies 0.01 nearer: the third bone (k = 2) gets z = -0.02.
        const float depth = static_cast<float>(slotPositions.size()) * -0.01f;
        slotPositions.emplace_back(static_cast<float>(TiXmlExt::attribute<int>(bone, "x")),
                                   static_cast<float>(TiXmlExt::attribute<int>(bone, "y")), depth);
        const unsigned draw = static_cast<unsigned>(Random::rand());
        // A draw of 1234 gives 1234 % 2000 = 1234, so -12.34 degrees; the result always falls
        // between 0 and -19.99.
        const float degrees = -static_cast<float>(draw % 2000u) / 100.0f;
        const float radians = degrees * 3.14159265f / 180.0f;
        // Half-angle form of a rotation about the z axis, with the vector part along z.
        slotRotations.emplace_back(0.0f, 0.0f, std::sin(radians / 2.0f), std::cos(radians / 2.0f));
    }
    // Checked only after the whole loop, so on a mismatch the slots already read stay in place.
    if (slotPositions.size() != bones || slotRotations.size() != bones)
        throw MinigameConfig::InvalidValue("positions", "");
}

void Board::placeInOrder(std::size_t bones)
{
    // Identity placement: bone i lies in slot i, and both maps are resized to the bone count.
    slotOfBone.resize(bones);
    boneInSlot.resize(bones);
    for (std::uint32_t i = 0; i < bones; ++i)
    {
        slotOfBone[i] = i;
        boneInSlot[i] = i;
    }
}

void Board::scramble(Minigame& record)
{
    // Starts from the solved arrangement, so the swaps only permute the phrase's own letters.
    record.arrangement = record.phrase;
    placeInOrder(record.phrase.size());
    for (unsigned i = 0; i < scrambleSwaps; ++i)
        swapRandomBones(record);
    // Repeated letters can make the wanted count unreachable: the loop gives up in the end.
    const std::size_t target = record.targetCorrectSlots();
    // The extra swaps stop as soon as the number of slots matching the phrase equals the record's
    // target.
    for (unsigned i = 0; i < maxExtraSwaps && record.countCorrectSlots() != target; ++i)
        swapRandomBones(record);
}

bool Board::restore(Minigame& record)
{
    const std::size_t bones = record.phrase.size();
    placeInOrder(bones);
    if (record.arrangement.size() != bones)
    {
        record.arrangement = record.phrase;
        return false;
    }
    // Greedy matching: bone k carries phrase[k] and takes the lowest untaken slot holding that
    // letter. With phrase "aab" and arrangement "baa", bone 0 takes slot 1, bone 1 takes slot 2
    // and bone 2 takes slot 0.
    std::vector<bool> taken(bones, false);
    for (std::uint32_t bone = 0; bone < bones; ++bone)
    {
        std::uint32_t slot = 0;
        while (slot < bones && (taken[slot] || record.arrangement[slot] != record.phrase[bone]))
            ++slot;
        // No free slot holds this letter, so the arrangement is not a permutation of the phrase
        // and the board falls back to the solved order.
        if (slot == bones)
        {
            placeInOrder(bones);
            record.arrangement = record.phrase;
            return false;
        }
        taken[slot] = true;
        slotOfBone[bone] = slot;
        boneInSlot[slot] = bone;
    }
    return true;
}

void Board::swapRandomBones(Minigame& record)
{
    const unsigned n = static_cast<unsigned>(slotOfBone.size());
    if (n < 2)
        return;
    // A pair is rejected when both draws name the same bone or either bone is locked.
    auto unusable = [&record](unsigned c, unsigned b) { return c == b || record.isLocked(c) || record.isLocked(b); };
    unsigned c = static_cast<unsigned>(Random::rand()) % n;
    unsigned b = static_cast<unsigned>(Random::rand()) % n;
    for (unsigned redraw = 0; redraw < maxRedraws && unusable(c, b); ++redraw)
    {
        c = static_cast<unsigned>(Random::rand()) % n;
        b = static_cast<unsigned>(Random::rand()) % n;
    }
    if (unusable(c, b))
    {
        // The draws found no pair: the two lowest bones that may move, if there are two.
        std::vector<unsigned> movable;
        // Scans up from bone 0 and stops once two movable bones are found.
        for (unsigned bone = 0; bone < n && movable.size() < 2; ++bone)
            if (!record.isLocked(bone))
                movable.push_back(bone);
        if (movable.size() < 2)
            return;
        c = movable[0];
        b = movable[1];
    }
    swapBones(record, c, b);
}

void Board::swapBones(Minigame& record, std::uint32_t first, std::uint32_t second)
{
    // A bone index out of range leaves everything untouched.
    if (first >= slotOfBone.size() || second >= slotOfBone.size())
        return;
    const std::uint32_t firstSlot = slotOfBone[first];
    const std::uint32_t secondSlot = slotOfBone[second];
    slotOfBone[first] = secondSlot;
    slotOfBone[second] = firstSlot;
    // The inverse map is updated from the old slots, so each of the two slots now names the other
    // bone.
    boneInSlot[firstSlot] = second;
    boneInSlot[secondSlot] = first;
    // The letters are swapped only when both slots lie inside the arrangement.
    if (firstSlot < record.arrangement.size() && secondSlot < record.arrangement.size())
        std::swap(record.arrangement[firstSlot], record.arrangement[secondSlot]);
}

void Board::foldDepths()
{
    const std::size_t n = slotOfBone.size();
    // Sorts the bones by their slot's current depth and hands out evenly spaced depths by rank.
    // This puts lifted slots back on the 0.01 grid.
    std::vector<FsmStates::KeyedIndex> pairs;
    pairs.reserve(n);
    for (std::uint32_t bone = 0; bone < n; ++bone)
        if (slotOfBone[bone] < slotPositions.size())
            pairs.emplace_back(bone, slotPositions[slotOfBone[bone]].z);
    FsmStates::sortPairsByKey(pairs);
    for (std::size_t k = 0; k < pairs.size(); ++k)
        slotPositions[slotOfBone[pairs[k].first]].z = -static_cast<float>(n - 1 - k) * 0.01f;
}

Math::Vector3 Board::arcOffset(const Math::Vector3& from, const Math::Vector3& to, float deviation)
{
    // The direction (dy, -dx): going from (0, 0) to (10, 0) gives (0, -10), which is normalised to
    // (0, -1) and then scaled by deviation.
    const Math::Vector3 across(to.y - from.y, from.x - to.x, 0.0f);
    const float length = Math::length(across);
    // Written as !(length > 0) so that a NaN length also gives the zero vector.
    if (!(length > 0.0f))
        return Math::Vector3();
    return across / length * deviation;
}

std::vector<std::pair<double, Math::Vector3>> Board::arcKeys(const Math::Vector3& offset, double duration,
                                                             std::uint32_t segments)
{
    // With segments = 4 and duration 1.0 the keys are (0, 0), (0.25, 0.707 x offset), (0.5,
    // offset), (0.75, 0.707 x offset) and (1.0, 0).
    std::vector<std::pair<double, Math::Vector3>> keys{{0.0, Math::Vector3()}};
    if (segments >= 2)
        for (std::uint32_t j = 1; j < segments; ++j)
            keys.emplace_back(j * duration / segments,
                              offset * static_cast<float>(std::sin(j * 3.14159265358979 / segments)));
    keys.emplace_back(duration, Math::Vector3());
    return keys;
}

void Board::liftBone(std::uint32_t bone)
{
    if (bone < slotOfBone.size() && slotOfBone[bone] < slotPositions.size())
        slotPositions[slotOfBone[bone]].z -= 1.0f;
}
}
}
}
}
