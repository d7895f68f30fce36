#pragma once

#include <cstdint>

namespace FsmStates
{
// The piano's scene-object ids: positions in its name table ("exit", "piano_open", "fx_piano_open",
// "reward", "notes_01" to "notes_10", "key001" to "key100").
namespace PianoIds
{
constexpr std::uint32_t exitId = 0;
constexpr std::uint32_t lidId = 1;
constexpr std::uint32_t lidFxId = 2;
constexpr std::uint32_t rewardId = 3;
constexpr std::uint32_t firstNotesId = 4;
constexpr std::uint32_t notesCount = 10;
constexpr std::uint32_t firstKeyId = firstNotesId + notesCount;
constexpr std::uint32_t keyCount = 100;
constexpr std::uint32_t tableSize = firstKeyId + keyCount;

inline bool isKeyId(std::uint32_t id) { return id >= firstKeyId && id < tableSize; }
// The sheet of notes of round r (counted from 0) and the object of key index k.
inline std::uint32_t notesId(std::uint32_t round) { return firstNotesId + round; }
inline std::uint32_t keyId(std::uint32_t key) { return firstKeyId + key; }
}
}
