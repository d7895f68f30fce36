#pragma once

#include "engine/core/Name.h"

#include <boost/optional.hpp>

#include <cstddef>
#include <cstdint>
#include <map>

class SceneNode;

// Turns the name of a minigame's scene object back into its id: the object's position in the
// minigame's fixed array of scene-object names. Only the name counts, not its instance number, so
// every instance of a name has the name's id; a name repeated in the array keeps its last position.
class NameIndexTable
{
public:
    NameIndexTable(const Name<SceneNode>* keys, std::size_t count);

    boost::optional<std::uint32_t> find(const Name<SceneNode>& name) const;
    std::uint32_t size() const { return count; }

private:
    std::map<Name<SceneNode>, std::uint32_t> ids;
    std::uint32_t count;
};
