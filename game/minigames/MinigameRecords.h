#pragma once

#include "game/minigames/MinigameRecord.h"
#include "game/minigames/blocked_well/BlockedWellRecord.h"
#include "game/minigames/cellar_doors/CellarDoorsRecord.h"
#include "game/minigames/cemetery_gate/CemeteryGateRecord.h"
#include "game/minigames/dove_cote/DoveCoteRecord.h"
#include "game/minigames/hex_bones/HexBonesRecord.h"
#include "game/minigames/leeches/LeechesRecord.h"
#include "game/minigames/mixing/ModelBase.h"
#include "game/minigames/ouiji_board/OuijiBoardRecord.h"
#include "game/minigames/piano/PianoRecord.h"
#include "game/minigames/rats/RatsRecord.h"
#include "game/minigames/sail/SailRecord.h"
#include "game/minigames/skulls_obey/SkullsObeyRecord.h"
#include "game/minigames/sort_apothecary_items/SortApothecaryItemsRecord.h"
#include "game/minigames/spirit_lock/SpiritLockRecord.h"
#include "game/minigames/voodoo_doll/VoodooDollRecord.h"
#include "game/minigames/window_cleaning/WindowCleaningRecord.h"

// The records of the twenty minigames, in the game data's order. Each is the common record until the
// minigame's own record (in its folder) replaces it here; the four mortar minigames keep their models
// (mixing/ModelBase.h).
// minigame's own record replaces it here; the four mortar minigames keep their models (mixing/ModelBase.h),
// window cleaning, hex bones, the ouija board, the piano, the rats and the cemetery gate their own records (in their
// folders).
// window cleaning, hex bones, the ouija board, the rats, the cemetery gate and the sail their own records
// (in their folders).
namespace Gamecore
{
namespace Minigames
{
namespace Puzzles
{
namespace VoodooCircle { class Minigame : public MinigameRecord {}; }
}
}
}
