/*
 * Each device object holds its core; default-pool objects raise the core's live count when made
 * and lower it when destroyed.
 */
#include "platform/gfx/DeviceChild.h"

#include "platform/gfx/DeviceCore.h"

namespace Gfx
{

DeviceChild::DeviceChild(std::shared_ptr<DeviceCore> core, Pool::Type pool) : core(std::move(core)), pool(pool)
{
    if (pool == Pool::Default)
        this->core->addDefaultPoolObject();
}

DeviceChild::~DeviceChild()
{
    if (pool == Pool::Default)
        core->removeDefaultPoolObject();
}

void DeviceChild::bindContext() const
{
    core->bind();
}

} // namespace Gfx
