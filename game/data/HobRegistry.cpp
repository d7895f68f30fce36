/*
 * Keeps hidden-object rounds alive across visits and saves, keyed by scene file and round. getHob
 * loads a round on first request and returns the kept one after that. removeHob and finishHob drop
 * a round, while finishHob and recordHob add its key to sets that are saved. Saving writes each
 * round's key and seed before its state, so loading can rebuild the round through getHob before
 * reading its found pieces into it.
 */
#include "game/data/HobRegistry.h"

#include "engine/core/SerializeContainers.h"
#include "game/fsm/Fsm.h"
#include "platform/Random.h"

#include <tuple>
#include <vector>

namespace Gamecore
{
void HobRegistry::HobKey::serialize(SerializeArchive& archive)
{
    archive % name % roundName;
}

// Lexicographic, so that keys of one file with different instances still sort strictly.
bool operator<(const HobRegistry::HobKey& a, const HobRegistry::HobKey& b)
{
    return std::tie(a.name.index, a.name.instance, a.roundName) < std::tie(b.name.index, b.name.instance, b.roundName);
}

bool operator==(const HobRegistry::HobKey& a, const HobRegistry::HobKey& b)
{
    return a.name == b.name && a.roundName == b.roundName;
}

HobRegistry::HobRegistry() = default;

HobRegistry::HobRegistry(RenderWnd& window) : window(&window)
{
}

HobRegistry::~HobRegistry()
{
    activeHobs.clear();
    finishedKeys.clear();
    recordedKeys.clear();
}

RenderWnd& HobRegistry::targetWindow() const
{
    // Rounds load onto the window given at construction, else onto the window reached through fsm.
    return window ? *window : *fsm->window;
}

Hob* HobRegistry::getHob(const std::string& roundName, unsigned int seed, int nameIndex, int instance)
{
    const HobKey key(Name<Hob>(nameIndex, instance), roundName);
    auto found = activeHobs.find(key);
    // The seed is used only when the key is new: after getHob(r, 7, …), a call to getHob(r, 9, …)
    // returns the same round, still built with seed 7.
    if (found == activeHobs.end())
        found = activeHobs.emplace(key, Hob::load(seed, key.name.str(), roundName, targetWindow())).first;
    return found->second.get();
}

void HobRegistry::removeHob(const std::string& roundName, int nameIndex, int instance)
{
    activeHobs.erase(HobKey(Name<Hob>(nameIndex, instance), roundName));
}

void HobRegistry::finishHob(const std::string& roundName, int nameIndex, int instance)
{
    removeHob(roundName, nameIndex, instance);
    // Removed first, so a finished round is no longer among the rounds in play that serialize
    // writes.
    finishedKeys.insert(HobKey(Name<Hob>(nameIndex, instance), roundName));
}

void HobRegistry::recordHob(const std::string& roundName, int nameIndex, int instance)
{
    recordedKeys.insert(HobKey(Name<Hob>(nameIndex, instance), roundName));
}

void HobRegistry::serialize(SerializeArchive& archive)
{
    serializeSetContainer(archive, finishedKeys);
    serializeSetContainer(archive, recordedKeys);
    archive % hintUsed;
    if (archive.isSaving())
    {
        unsigned int count = static_cast<unsigned int>(activeHobs.size());
        archive % count;
        for (auto& entry : activeHobs)
        {
            HobKey key = entry.first;
            // The seed is written apart from the round's own state because loading needs it to
            // build the round before that state can be read.
            unsigned int seed = entry.second->seed;
            archive % key % seed % *entry.second;
        }
    }
    else if (archive.isLoading())
    {
        // The stored count only bounds the entries read: a short archive ends with the archive's error.
        unsigned int count = 0;
        archive % count;
        for (unsigned int i = 0; i < count; ++i)
        {
            HobKey key;
            unsigned int seed = 0;
            archive % key % seed;
            // A key already in play is reused with the seed it already has, and the saved state is
            // read into it.
            Hob* hob = getHob(key.roundName, seed, key.name.index, key.name.instance);
            archive % *hob;
        }
    }
}

void HobRegistry::reloadFile(const std::string& path)
{
    const Name<Hob> file(path);
    std::vector<HobKey> keys;
    for (const auto& entry : activeHobs)
        if (entry.first.name.index == file.index)
            keys.push_back(entry.first);
    for (const HobKey& key : keys)
    {
        const unsigned int seed = static_cast<unsigned int>(Random::rand());
        boost::intrusive_ptr<Hob> fresh = Hob::load(seed, key.name.str(), key.roundName, targetWindow());
        // The kept object is updated in place rather than replaced, so pointers returned by getHob
        // still point at it.
        activeHobs.at(key)->assignReloaded(*fresh);
    }
}
}
