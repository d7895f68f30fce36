/*
 * Builds an index buffer whose item size, 4 bytes for Index32 and 2 otherwise, keeps shared
 * placement on whole indices.
 */
#include "platform/gfx/IndexBuffer.h"

#include "platform/gfx/GlApi.h"

namespace Gfx
{

IndexBuffer::IndexBuffer(std::shared_ptr<DeviceCore> core, unsigned length, std::uint32_t usage, Format::Type format,
                         Pool::Type pool)
    : GpuBuffer(std::move(core), GL_ELEMENT_ARRAY_BUFFER, length, usage, pool, format == Format::Index32 ? 4 : 2), format(format)
{
}

} // namespace Gfx
