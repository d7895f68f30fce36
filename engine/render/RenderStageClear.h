#pragma once

#include "engine/render/RenderStage.h"

#include <cstdint>

// Clears the window's frame: colour (flag 1) and depth (flag 2) as the flags say.
class RenderStageClear : public RenderStage
{
public:
    RenderStageClear(unsigned flags, std::uint32_t colour, float depth);

    void render() override;

    unsigned flags;
    std::uint32_t colour;   // ARGB
    float depth;
};
