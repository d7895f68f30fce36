/*
 * Each render forwards the stored flags, colour and depth to the global renderSystem, which must
 * be set by then.
 */
#include "engine/render/RenderStageClear.h"

#include "engine/render/RenderSystem.h"

RenderStageClear::RenderStageClear(unsigned flags, std::uint32_t colour, float depth)
    : flags(flags), colour(colour), depth(depth)
{
}

void RenderStageClear::render()
{
    renderSystem->clear(flags, colour, depth);
}
