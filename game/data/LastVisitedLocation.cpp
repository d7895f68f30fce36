/*
 * Saves and loads the zone key, then the location key.
 */
#include "game/data/LastVisitedLocation.h"

#include "engine/core/SerializeArchive.h"

namespace Gamecore
{
namespace Mirewick
{
void LastVisitedLocation::serialize(SerializeArchive& archive)
{
    archive % zone % location;
}
}
}
