/*
 * A vertex buffer is an array buffer whose element size comes from the vertex format code.
 */
#include "platform/gfx/VertexBuffer.h"

#include "platform/gfx/GlApi.h"
#include "platform/gfx/VertexLayout.h"

namespace Gfx
{

namespace
{
unsigned vertexSize(std::uint32_t fvf)
{
    VertexLayout layout;
    // A code of 0, or one that VertexLayout rejects, gives an element size of 0.
    return fvf != 0 && VertexLayout::fromFvf(fvf, layout) ? layout.stride : 0;
}
} // namespace

VertexBuffer::VertexBuffer(std::shared_ptr<DeviceCore> core, unsigned length, std::uint32_t usage, std::uint32_t fvf,
                           Pool::Type pool)
    : GpuBuffer(std::move(core), GL_ARRAY_BUFFER, length, usage, pool, vertexSize(fvf)), fvf(fvf)
{
}

} // namespace Gfx
