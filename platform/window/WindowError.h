#pragma once

#include <stdexcept>
#include <string>

namespace Platform
{
// The window layer could not do what it was asked (no video display, a window could not be made).
class WindowError : public std::runtime_error
{
public:
    explicit WindowError(const std::string& what) : std::runtime_error(what) {}
};
}
