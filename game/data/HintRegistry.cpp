/*
 * Keeps the offered hints in a multimap keyed by group and the given hints in a vector in the
 * order they were used. enableHint, useHint and disableHint move a hint between the two, and each
 * finds it first with HintDesc's matching equality. Group numbering walks the multimap in key
 * order and counts runs of entries whose group differs from the previous entry's, so
 * countEnabledGroups and getEnabledHintGroup must keep the same walk.
 */
#include "game/data/HintRegistry.h"

#include "engine/core/SerializeArchive.h"
#include "engine/core/SerializeContainers.h"

#include <algorithm>
#include <string>

namespace Gamecore
{
HintRegistry::NoSuchGroup::NoSuchGroup(unsigned int index)
    : std::out_of_range("no enabled hint group " + std::to_string(index)), index(index)
{
}

HintRegistry::EnabledHints::iterator HintRegistry::findEnabled(const HintDesc& hint)
{
    // Only the entries stored under the hint's own group key are searched, and the whole hint must
    // then be equal.
    const auto range = enabledHints.equal_range(hint.group);
    for (auto it = range.first; it != range.second; ++it)
        if (it->second == hint)
            return it;
    return enabledHints.end();
}

HintRegistry::UsedHints::iterator HintRegistry::findUsed(const HintDesc& hint)
{
    return std::find(usedHints.begin(), usedHints.end(), hint);
}

void HintRegistry::enableHint(const HintDesc& hint)
{
    // A used hint is refused as well, so a given hint is offered again only after disableHint
    // takes it out of the used list.
    if (findEnabled(hint) != enabledHints.end() || findUsed(hint) != usedHints.end())
        return;
    // A multimap puts a new entry after those with an equal key.
    enabledHints.emplace(hint.group, hint);
}

void HintRegistry::disableHint(const HintDesc& hint)
{
    const auto enabled = findEnabled(hint);
    if (enabled != enabledHints.end())
    {
        enabledHints.erase(enabled);
        return;
    }
    const auto used = findUsed(hint);
    if (used != usedHints.end())
        usedHints.erase(used);
}

void HintRegistry::useHint(const HintDesc& hint)
{
    const auto enabled = findEnabled(hint);
    if (enabled == enabledHints.end())
        return;
    enabledHints.erase(enabled);
    // Appended, so the used list keeps the order in which the hints were given.
    usedHints.push_back(hint);
    anyHintUsed = true;
}

bool HintRegistry::isHintUsed(const HintDesc& hint) const
{
    return std::find(usedHints.begin(), usedHints.end(), hint) != usedHints.end();
}

unsigned int HintRegistry::countEnabledGroups() const
{
    unsigned int count = 0;
    const HintDesc::Key* previous = nullptr;
    for (const auto& entry : enabledHints)
    {
        // Example: the groups A, A, B in map order count 2. The pointer stays valid because the
        // map is not changed during the walk.
        if (!previous || !entry.second.group.matches(*previous))
            ++count;
        previous = &entry.second.group;
    }
    return count;
}

HintDesc::Key HintRegistry::getEnabledHintGroup(unsigned int index) const
{
    unsigned int starts = 0;
    const HintDesc::Key* previous = nullptr;
    for (const auto& entry : enabledHints)
    {
        if (!previous || !entry.second.group.matches(*previous))
        {
            // Uses the same run detection as countEnabledGroups, so with A, A, B index 1 gives B
            // and index 2 throws.
            if (starts == index)
                return entry.second.group;
            ++starts;
        }
        previous = &entry.second.group;
    }
    throw NoSuchGroup(index);
}

std::vector<HintDesc> HintRegistry::getEnabledHints(const HintDesc::Key& group) const
{
    std::vector<HintDesc> hints;
    for (const auto& entry : enabledHints)
        if (entry.second.group.matches(group))
            hints.push_back(entry.second);
    return hints;
}

void HintRegistry::serialize(SerializeArchive& archive)
{
    if (archive.isSaving())
    {
        serializeMapContainer(archive, enabledHints);
        serializePlainContainer(archive, usedHints);
        archive % anyHintUsed;
    }
    else if (archive.isLoading())
    {
        EnabledHints savedEnabled;
        UsedHints savedUsed;
        serializeMapContainer(archive, savedEnabled);
        serializePlainContainer(archive, savedUsed);
        archive % anyHintUsed;
        // Filed again by the rules of enableHint, so a damaged archive cannot put a hint under another
        // group than its own, twice, or among the enabled and the used hints at once.
        enabledHints.clear();
        usedHints.clear();
        // The used hints go in first, without repeats, so that enableHint below refuses any saved
        // enabled hint that is also used.
        for (const HintDesc& used : savedUsed)
            if (!isHintUsed(used))
                usedHints.push_back(used);
        for (const auto& entry : savedEnabled)
            enableHint(entry.second);
    }
}
}
