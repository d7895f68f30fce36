#pragma once

#include "support/GameDriver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

namespace StoryMoves
{
// Solves the hex bones from the hall's "mg_hex_bones" just clicked: the bones thrown from the sack
// unless they lie on the board already, then swapped two at a time, each swap bringing a wanted letter
// onto a wrong slot, as the bones lie now (a board left half solved goes on), until they spell the
// phrase; then "exit" back to the location, which takes input again. Nothing needs to be carried.
testing::AssertionResult solveHexBones(GameDriver& game);
// From the hall's "mg_hex_bones" just clicked: the bones thrown from the sack unless they lie on the
// board already, then the throw waited out until the board takes clicks.
testing::AssertionResult throwHexBones(GameDriver& game);

// Rests the pointer on the bone a frame, so that the click hears the bone's cursor, then clicks it and
// runs the frames that deliver the click; false, without a click, when the board shows no such bone.
bool clickHexBone(GameDriver& game, std::uint32_t bone);
// The bones of a swap that puts a wanted letter on the first wrong slot: that slot's bone and a wrong
// bone elsewhere carrying the letter; (0, 0) when no slot is wrong or no board shows.
std::pair<std::uint32_t, std::uint32_t> hexBonesUsefulSwap(GameDriver& game);
}
