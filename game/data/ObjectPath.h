#pragma once

#include <cstdint>
#include <string>

// A scene object named by the name hashes of its zone, its location and its own name. A part that the
// text does not give is 0; a location is named by the first two parts, a zone by the first.
struct ObjectPath
{
    std::uint32_t zone = 0;
    std::uint32_t location = 0;
    std::uint32_t object = 0;

    friend bool operator==(const ObjectPath& a, const ObjectPath& b)
    {
        return a.zone == b.zone && a.location == b.location && a.object == b.object;
    }
    friend bool operator!=(const ObjectPath& a, const ObjectPath& b) { return !(a == b); }
};

// Splits "zone.location.object" at its first two dots and hashes each part. Any further dots belong to
// the object's name ("cellar.stairs.door.knob" names the object "door.knob"); an empty part gives 0.
ObjectPath parseObjectPath(const std::string& text);
