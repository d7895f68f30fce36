#pragma once

#include <ostream>

class SceneNode;

// Every shown picture of the subtree as a line "x y width height picture" (screen pixels, then a number
// naming the texture frame drawn: equal for pictures drawn from one texture), in the order of the
// tree, for the minimal program that draws the same pictures; `count` goes up by the pictures written.
void writeScenePictures(const SceneNode& node, std::ostream& out, unsigned& count);
