/*
 * Saves and loads a hint's three keys, and derives a hint from a script's text key.
 */
#include "game/data/HintDesc.h"

#include "engine/core/SerializeArchive.h"
#include "engine/core/SerializeContainers.h"

namespace Gamecore
{
void HintDesc::serialize(SerializeArchive& archive)
{
    archive % group % section % text;
}

boost::optional<HintDesc> hintDescFromKey(const std::string& key)
{
    // Example: "a/b/c" gives the section "a/b" and the group "a"; "/a/b" gives none, since its
    // section "/a" has its only '/' at position 0.
    const std::string::size_type sectionEnd = key.rfind('/');
    if (sectionEnd == std::string::npos || sectionEnd == 0)
        return boost::none;
    const std::string section = key.substr(0, sectionEnd);
    const std::string::size_type groupEnd = section.rfind('/');
    if (groupEnd == std::string::npos || groupEnd == 0)
        return boost::none;
    return HintDesc(HintDesc::Key(section.substr(0, groupEnd)), HintDesc::Key(section), HintDesc::Key(key));
}
}
