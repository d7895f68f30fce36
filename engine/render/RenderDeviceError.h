#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

// The graphics device (or the window it needs) could not be made; start-up reports it and ends.
class RenderDeviceError : public std::runtime_error
{
public:
    RenderDeviceError(const std::string& what, std::int32_t result) : std::runtime_error(what), result(result) {}

    // The device layer's result code, 0 when the failure was not the device's.
    std::int32_t result;
};
