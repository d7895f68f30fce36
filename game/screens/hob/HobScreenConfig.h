#pragma once

#include <boost/optional.hpp>

#include <cstdint>
#include <string>

class SceneGame;
class SceneObject2d;

// What the screen of every hidden-object round reads from its configuration ("hobs/_config.xml"): the
// item list's place, spacing and columns, its font and colours, the strike line through a completed item,
// and the nodes it builds on the screen's overlay on the way (the panel that leads back, the black sheet
// for the fade, the hint pointer). A data error stops the reading where it happens: what was read
// applies, the rest keeps its default.
struct HobScreenConfig
{
    // The item list's strike line.
    struct Strikethrough
    {
        std::string picture;
        unsigned int thickness = 1;
        float offsetX = 0.0f;
        float offsetY = 0.0f;
        unsigned int extraLength = 0;
    };

    // Reads the file at `path`, adding the nodes it builds to the root of `overlay`.
    static HobScreenConfig read(SceneGame& overlay, const char* path);

    float left = 0.0f;
    float top = 0.0f;
    float strideX = 0.0f;
    float strideY = 0.0f;
    int columnObjects = 4;
    std::string font;
    // Opaque black unless the configuration says otherwise.
    std::uint32_t color = 0xFF000000u;
    std::uint32_t hiddenColor = 0xFF000000u;
    boost::optional<Strikethrough> strikethrough;
    SceneObject2d* panel = nullptr;
    SceneObject2d* fadeSheet = nullptr;
    SceneObject2d* hintPointer = nullptr;
    double hintTime = 0.0;
};
