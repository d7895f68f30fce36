#pragma once

#include "engine/core/Callback.h"

#include <cstdint>

namespace Gamecore
{
// A listener of a zone's re-read locations: the location screen, which rebuilds its scene when the
// location it shows was read again.
class LocationUpdateCallback : public Callback<LocationUpdateCallback>
{
public:
    ~LocationUpdateCallback() override = default;
    virtual void onLocationUpdated(std::uint32_t locationKey) = 0;
};
}
