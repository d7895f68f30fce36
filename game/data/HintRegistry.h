#pragma once

#include "engine/core/Serializable.h"
#include "game/data/HintDesc.h"

#include <map>
#include <stdexcept>
#include <vector>

namespace Gamecore
{
// The hints the player can ask for now, by group, and the hints already given. A hint is in at most
// one of the two, and a given hint is never offered again unless a script disables it first.
class HintRegistry : public Serializable
{
public:
    typedef std::multimap<HintDesc::Key, HintDesc> EnabledHints;
    typedef std::vector<HintDesc> UsedHints;

    // Raised by getEnabledHintGroup for a group number past the last group.
    class NoSuchGroup : public std::out_of_range
    {
    public:
        explicit NoSuchGroup(unsigned int index);
        unsigned int index;
    };

    // Adds the hint after the enabled hints of its group, unless it is enabled or used already.
    void enableHint(const HintDesc& hint);
    // Takes the hint out of the enabled hints, else out of the used ones.
    void disableHint(const HintDesc& hint);
    // An enabled hint becomes used (and with it anyHintUsed); any other hint changes nothing.
    void useHint(const HintDesc& hint);
    bool isHintUsed(const HintDesc& hint) const;

    // Groups are counted in the order of the enabled hints: an entry starts a new group when its group
    // does not match the previous entry's.
    unsigned int countEnabledGroups() const;
    // Throws NoSuchGroup unless index is below countEnabledGroups().
    HintDesc::Key getEnabledHintGroup(unsigned int index) const;
    // The enabled hints whose group matches, in order.
    std::vector<HintDesc> getEnabledHints(const HintDesc::Key& group) const;

    const EnabledHints& getEnabledHints() const { return enabledHints; }
    const UsedHints& getUsedHints() const { return usedHints; }
    bool isAnyHintUsed() const { return anyHintUsed; }

    // The enabled hints by group, the used hints in order, anyHintUsed.
    void serialize(SerializeArchive& archive) override;

private:
    EnabledHints::iterator findEnabled(const HintDesc& hint);
    UsedHints::iterator findUsed(const HintDesc& hint);

    EnabledHints enabledHints;
    UsedHints usedHints;
    bool anyHintUsed = false;
};
}
