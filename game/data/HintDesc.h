#pragma once

#include "engine/core/Name.h"
#include "engine/core/Serializable.h"
#include "engine/core/StringBase.h"

#include <boost/optional.hpp>

#include <string>

namespace Gamecore
{
// One hint, named by three string-table keys built like a path: its group, its section and its text
// ("group/section/text" has the section "group/section" and the group "group").
class HintDesc : public Serializable
{
public:
    typedef Name<StringBase> Key;

    HintDesc() = default;
    HintDesc(const Key& group, const Key& section, const Key& text) : group(group), section(section), text(text) {}

    // Each of the three names matches (a negative instance on either side matches any).
    friend bool operator==(const HintDesc& a, const HintDesc& b)
    {
        return a.group.matches(b.group) && a.section.matches(b.section) && a.text.matches(b.text);
    }
    friend bool operator!=(const HintDesc& a, const HintDesc& b) { return !(a == b); }

    void serialize(SerializeArchive& archive) override;

    Key group;
    Key section;
    Key text;
};

// The hint that a script names by its text key: the section is the key up to its last '/', the group
// the section up to its own last '/'. None when the key or the section has no '/' after its first
// character.
boost::optional<HintDesc> hintDescFromKey(const std::string& key);
}
