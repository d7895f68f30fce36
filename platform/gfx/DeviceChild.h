#pragma once

#include "platform/gfx/GfxTypes.h"

#include <memory>

namespace Gfx
{

class DeviceCore;

// Base of every object a device makes: it keeps the device's context alive and counts itself among
// the default-pool objects that must be released before a reset.
class DeviceChild
{
public:
    DeviceChild(const DeviceChild&) = delete;
    DeviceChild& operator=(const DeviceChild&) = delete;

    Pool::Type getPool() const { return pool; }

protected:
    DeviceChild(std::shared_ptr<DeviceCore> core, Pool::Type pool);
    virtual ~DeviceChild();

    // Makes the context current before GL calls.
    void bindContext() const;

    std::shared_ptr<DeviceCore> core;

private:
    Pool::Type pool;
};

} // namespace Gfx
