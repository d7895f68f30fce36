/*
 * Saves and loads the shared fields in the order entered, solved, skipProgress; loaded is not
 * saved.
 */
#include "game/minigames/MinigameRecord.h"

#include "engine/core/SerializeArchive.h"

namespace Gamecore
{
namespace Minigames
{
void MinigameRecord::serialize(SerializeArchive& archive)
{
    archive % entered % solved % skipProgress;
}
}
}
