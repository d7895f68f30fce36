#pragma once

#include "game/minigames/MinigameRecord.h"
#include "game/minigames/cemetery_gate/CemeteryGateRecord.h"
#include "game/minigames/hex_bones/HexBonesRecord.h"
#include "game/minigames/mixing/ModelBase.h"
#include "game/minigames/ouiji_board/OuijiBoardRecord.h"
#include "game/minigames/rats/RatsRecord.h"
#include "game/minigames/voodoo_circle/VoodooCircleRecord.h"
#include "game/minigames/window_cleaning/WindowCleaningRecord.h"

// The records of the twenty minigames, in the game data's order. Each is the common record until the
// minigame's own record replaces it here; the four mortar minigames keep their models (mixing/ModelBase.h),
// window cleaning, hex bones, the ouija board, the rats, the cemetery gate and the voodoo circle their own
// records (in their folders).
namespace Gamecore
{
namespace Minigames
{
namespace Spellmixing
{
namespace VoodooDoll { class Minigame : public MinigameRecord {}; }
}

namespace Puzzles
{
namespace Piano { class Minigame : public MinigameRecord {}; }
namespace DoveCote { class Minigame : public MinigameRecord {}; }
namespace CellarDoors { class Minigame : public MinigameRecord {}; }
namespace SortApothecaryItems { class Minigame : public MinigameRecord {}; }
namespace SpiritLock { class Minigame : public MinigameRecord {}; }
namespace BlockedWell { class Minigame : public MinigameRecord {}; }
namespace Sail { class Minigame : public MinigameRecord {}; }
namespace Leeches { class Minigame : public MinigameRecord {}; }
namespace SkullsObey { class Minigame : public MinigameRecord {}; }
}
}
}
