#pragma once

// One line of a laid-out text: the characters [start, start + count) and their width in pixels.
struct TextLine
{
    unsigned start = 0;
    unsigned count = 0;
    float width = 0.0f;
};
