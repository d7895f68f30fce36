#pragma once

#include "engine/core/Serializable.h"

#include <cstdint>

namespace Gamecore
{
namespace Mirewick
{
// The location the player entered last, by zone and location key: where a continued game resumes.
class LastVisitedLocation : public Serializable
{
public:
    LastVisitedLocation() = default;
    LastVisitedLocation(std::uint32_t zone, std::uint32_t location) : zone(zone), location(location) {}

    void serialize(SerializeArchive& archive) override;

    std::uint32_t zone = 0;
    std::uint32_t location = 0;
};
}
}
