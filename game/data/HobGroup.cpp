#include "game/data/HobGroup.h"

#include "engine/core/SerializeContainers.h"
#include "engine/scene/SceneObject2d.h"

#include <iterator>

namespace Gamecore
{
void HobGroup::removePart(unsigned int index)
{
    if (index >= parts.size())
        return;
    parts.erase(std::next(parts.begin(), index));
    foundIndices.push_back(index);
}

void HobGroup::serialize(SerializeArchive& archive)
{
    if (archive.isSaving())
    {
        serializePlainContainer(archive, foundIndices);
        return;
    }
    std::vector<unsigned int> saved;
    serializePlainContainer(archive, saved);
    for (const unsigned int index : saved)
    {
        // Saved progress is outside input: a position that does not fit the scene as it was rebuilt
        // (a changed scene file) is dropped rather than taken for another piece's.
        if (index >= parts.size())
            continue;
        std::next(parts.begin(), index)->sceneObject->setVisible(false);
        removePart(index);
    }
}
}
