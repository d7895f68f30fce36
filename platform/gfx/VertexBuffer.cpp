#include "platform/gfx/VertexBuffer.h"

#include "platform/gfx/GlApi.h"

namespace Gfx
{

VertexBuffer::VertexBuffer(std::shared_ptr<DeviceCore> core, unsigned length, std::uint32_t usage, std::uint32_t fvf,
                           Pool::Type pool)
    : GpuBuffer(std::move(core), GL_ARRAY_BUFFER, length, usage, pool), fvf(fvf)
{
}

} // namespace Gfx
