#include "engine/resources/ResourceMan.h"

#include "engine/core/PathUtil.h"

#include <algorithm>

std::string normalizeResourceName(const std::string& name)
{
    std::string path = name.substr(std::min(name.find_first_not_of('.'), name.size()));
    // Joined to no folder, the path only goes through the tree's normaliser.
    path = joinToBaseFolder(std::string(), path);
    if (path.empty() || path[0] != '/')
        path.insert(path.begin(), '/');
    for (char& c : path)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return path;
}
