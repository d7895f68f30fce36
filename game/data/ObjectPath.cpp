/*
 * Splits a dotted path into hashed parts; parts after a missing dot stay 0.
 */
#include "game/data/ObjectPath.h"

#include "engine/core/NameHash.h"

ObjectPath parseObjectPath(const std::string& text)
{
    ObjectPath path;
    const std::size_t first = text.find('.');
    path.zone = nameHashString(text.substr(0, first));
    if (first == std::string::npos)
        return path;
    const std::size_t second = text.find('.', first + 1);
    // With "cellar.stairs.door", first is 6 and second 13, so the length 6 gives "stairs".
    path.location = nameHashString(text.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1));
    if (second != std::string::npos)
        path.object = nameHashString(text.substr(second + 1));
    return path;
}
