#include "platform/gfx/DeviceCore.h"

#include "platform/gfx/BufferArena.h"
#include "platform/gfx/GlApi.h"
#include "platform/gfx/GlContext.h"

namespace Gfx
{

namespace
{
// Several devices (and so contexts) may exist in one process, e.g. one per test; GL calls of an
// object must go to the context it was made in.
const DeviceCore* currentCore = nullptr;
} // namespace

DeviceCore::DeviceCore(std::shared_ptr<GlContext> context) : context(std::move(context))
{
}

DeviceCore::~DeviceCore()
{
    // The arenas delete their buffer objects while this core can still make its context current.
    vertexArenas.clear();
    indexArenas.clear();
    if (frameFence && bind())
        glDeleteSync(static_cast<GLsync>(frameFence));
    if (currentCore == this)
        currentCore = nullptr;
}

bool DeviceCore::bind()
{
    if (currentCore == this)
        return true;
    if (!context->makeCurrent())
        return false;
    currentCore = this;
    return true;
}

} // namespace Gfx

namespace Gfx
{

void DeviceCore::throttleFrames()
{
    if (!bind())
        return;
    if (frameFence)
    {
        glClientWaitSync(static_cast<GLsync>(frameFence), GL_SYNC_FLUSH_COMMANDS_BIT, 10'000'000'000ull);
        glDeleteSync(static_cast<GLsync>(frameFence));
    }
    frameFence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    ++presented;
    BufferArena::reclaim(vertexArenas, presented);
    BufferArena::reclaim(indexArenas, presented);
}

} // namespace Gfx
