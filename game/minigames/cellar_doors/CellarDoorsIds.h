#pragma once

#include "game/minigames/cellar_doors/CellarDoorsRecord.h"

#include <cstdint>

// Places in the cellar doors' scene-object name table: "exit", the door, the cover over the letters, the
// ash left on the door, then the syllables "syllable_00" to "syllable_19" and their highlights
// "syllable_00_hl" to "syllable_19_hl".
namespace CellarDoorsIds
{
const std::uint32_t doorsId = 1;
const std::uint32_t coverId = 2;
const std::uint32_t ashId = 3;
const std::uint32_t firstSyllableId = 4;
const std::uint32_t firstHighlightId = firstSyllableId + Gamecore::Minigames::Puzzles::CellarDoors::maxSyllables;
const std::uint32_t tableSize = firstHighlightId + Gamecore::Minigames::Puzzles::CellarDoors::maxSyllables;
}
