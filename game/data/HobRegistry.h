#pragma once

#include "engine/core/Name.h"
#include "engine/core/ResourceUpdateCallback.h"
#include "engine/core/Serializable.h"
#include "game/data/Hob.h"

#include <boost/intrusive_ptr.hpp>

#include <map>
#include <set>
#include <string>

class RenderWnd;

namespace Gamecore
{
// Every hidden-object round that was started and not finished, by scene file and round, so that a
// round left and opened again (also after saving and loading the game) still hides the same items.
// A round is saved as its seed and the positions of the pieces found; loading rebuilds it from its
// file. It listens for file changes through no notifier: `reloadFile` runs only when called.
class HobRegistry : public ResourceUpdateCallback, public Serializable
{
public:
    // A round of a scene file: the file as a name (instance -1 for every round the game opens) and
    // the round's tag in the file.
    class HobKey : public Serializable
    {
    public:
        HobKey() = default;
        HobKey(const Name<Hob>& name, const std::string& roundName) : name(name), roundName(roundName) {}

        // The path and instance as a name, then the round; loading interns the path again, so the
        // index may differ from run to run.
        void serialize(SerializeArchive& archive) override;

        // By name index, then instance, then round name (byte-wise).
        friend bool operator<(const HobKey& a, const HobKey& b);
        friend bool operator==(const HobKey& a, const HobKey& b);

        Name<Hob> name;
        std::string roundName;
    };

    // Rounds are built on the game's window.
    HobRegistry();
    // Rounds are built on the given window.
    explicit HobRegistry(RenderWnd& window);
    ~HobRegistry() override;
    HobRegistry(const HobRegistry&) = delete;
    HobRegistry& operator=(const HobRegistry&) = delete;

    // The round in play under the key; when there is none, the round is loaded from the file the name
    // index stands for with the seed and kept. The pointer stays valid until the key is removed.
    Hob* getHob(const std::string& roundName, unsigned int seed, int nameIndex, int instance);
    // Deletes the round when it is in play.
    void removeHob(const std::string& roundName, int nameIndex, int instance);
    // Deletes the round and remembers it as finished.
    void finishHob(const std::string& roundName, int nameIndex, int instance);
    // Remembers that a round with a tracking code was left.
    void recordHob(const std::string& roundName, int nameIndex, int instance);

    // Both key sets, the hint flag, then each round in play in key order: key, seed, found pieces.
    void serialize(SerializeArchive& archive) override;

    // Every round in play of that file starts again from a fresh read with a fresh seed.
    void reloadFile(const std::string& path) override;

    std::set<HobKey> finishedKeys;
    std::set<HobKey> recordedKeys;
    // Set by the hidden-object screen when a hint is used; never cleared.
    bool hintUsed = false;
    std::map<HobKey, boost::intrusive_ptr<Hob>> activeHobs;

private:
    RenderWnd& targetWindow() const;

    // Null for the game's window.
    RenderWnd* window = nullptr;
};
}
