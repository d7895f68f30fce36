#pragma once

#include "engine/core/IntrusivePtrBase.h"
#include "engine/core/Name.h"
#include "engine/core/Serializable.h"
#include "game/data/HobGroup.h"

#include <boost/intrusive_ptr.hpp>
#include <boost/optional.hpp>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

class RenderWnd;
class SceneGame;
class SceneObject2d;

namespace Gamecore
{
// One round of one hidden-object scene file: the scene with every piece and decoration object, the
// item picked for each of the twelve slots (some at random, from the round's own seed), the pieces
// still to be found, and which piece lies under a screen point.
class Hob : public virtual IntrusivePtrBase, public Serializable
{
public:
    static constexpr unsigned int slotCount = 12;

    struct PartLocation
    {
        unsigned int slot = 0;
        unsigned int index = 0;
    };

    ~Hob() override;
    Hob(const Hob&) = delete;
    Hob& operator=(const Hob&) = delete;

    // Reads the round of the scene file into a new scene on the window (the game's window in play).
    // The picks draw from the project's generator reseeded with `seed`; the generator is reseeded
    // afterwards with one value drawn before, however reading ends. A file that cannot be read or
    // is wrong anywhere stops reading at that point and gives what was built so far: never null,
    // never an exception.
    static boost::intrusive_ptr<Hob> load(unsigned int seed, const std::string& path, const std::string& roundName,
                                          RenderWnd& window);

    // The piece a click at the screen point finds: among the pieces hit, the nearest one (the lower
    // slot, then the earlier piece, at equal depth), unless a decoration object hit at the point
    // lies nearer still. Hit tests use the transforms of the scene's last update.
    boost::optional<PartLocation> findPart(float x, float y) const;
    HobGroup::Part* findObjectAt(float x, float y);
    // Removes the piece under the point from its slot and gives its object (neither hidden nor
    // deleted: the screen does that); null when the point finds none.
    SceneObject2d* takeObjectAt(float x, float y);
    // The same for a piece record; null when the record is in no slot.
    SceneObject2d* takeObject(const HobGroup::Part* part);
    bool isComplete() const;
    // The message of the first decoration object (in creation order) with a message that the point
    // hits, whatever lies in front of it.
    boost::optional<std::string> findEnvironmentMessage(unsigned int x, unsigned int y) const;

    // Takes over everything of a fresh load of the same file and round; this round's old scene
    // goes, and the fresh one is left empty.
    void assignReloaded(Hob& fresh);

    // The twelve slots in order, each as a nested object.
    void serialize(SerializeArchive& archive) override;

    Name<Hob> name;
    std::string roundName;
    unsigned int seed = 0;
    // Screen coordinates, y downwards; every piece and decoration object is a child of its root.
    std::unique_ptr<SceneGame> scene;
    std::array<HobGroup, slotCount> groups;
    std::vector<SceneObject2d*> environmentObjects;
    std::map<const SceneObject2d*, std::string> environmentMessages;
    boost::optional<std::string> enterScript;
    boost::optional<std::string> exitScript;
    boost::optional<std::string> completeScript;
    std::string congratulations;
    std::string congratulationsImage;
    std::string tallycode;

private:
    Hob(const std::string& path, const std::string& roundName, unsigned int seed, RenderWnd& window);

    // Reads the file; any failure throws and leaves what was built.
    void read(const std::string& path);
    // A new object of the scene under its root (instance -1).
    SceneObject2d* addObject(const std::string& objectName);
};
}
