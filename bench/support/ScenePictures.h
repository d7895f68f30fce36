#pragma once

#include <ostream>

class SceneNode;

// Every shown picture of the subtree as a line "x y width height" (screen pixels), for the minimal
// program that draws the same pictures; `count` goes up by the pictures written.
void writeScenePictures(const SceneNode& node, std::ostream& out, unsigned& count);
