/*
 * Saves and loads the reveal-spirits mode's single finished flag.
 */
#include "game/minigames/RevealSpirits.h"

#include "engine/core/SerializeArchive.h"

namespace Gamecore
{
namespace Minigames
{
namespace Puzzles
{
namespace RevealSpirits
{
void Minigame::serialize(SerializeArchive& archive)
{
    archive % finished;
}
}
}
}
}
