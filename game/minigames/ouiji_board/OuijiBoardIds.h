/*
 * Fixed ids of the ouija board's scene objects, with range tests that sort a clicked id into one
 * of the three words or a symbol.
 */
#pragma once

#include "game/minigames/puzzles/frame/SceneNameTables.h"

#include <cstdint>

namespace FsmStates
{
// The ouija board's scene-object ids: positions in its name table.
namespace OuijiBoardIds
{
constexpr std::uint32_t backId = 0;
constexpr std::uint32_t backNoBoardId = 1;
constexpr std::uint32_t fxOpenId = 3;
constexpr std::uint32_t planchetteId = 4;
constexpr std::uint32_t yesId = 5;
constexpr std::uint32_t noId = 6;
constexpr std::uint32_t goodbyeId = 7;
constexpr std::uint32_t firstSymbolId = MinigameSceneNames::ouijiBoardFirstSymbol;
constexpr std::uint32_t firstHighlightId = MinigameSceneNames::ouijiBoardFirstHighlight;

inline bool isWordId(std::uint32_t id) { return id >= yesId && id <= goodbyeId; }
// Symbols run from the first symbol id up to the first highlight id, which is excluded; any id
// from firstHighlightId on is no symbol.
inline bool isSymbolId(std::uint32_t id) { return id >= firstSymbolId && id < firstHighlightId; }
}
}
