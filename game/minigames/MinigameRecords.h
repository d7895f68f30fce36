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
#include "game/minigames/voodoo_circle/VoodooCircleRecord.h"
#include "game/minigames/voodoo_doll/VoodooDollRecord.h"
#include "game/minigames/window_cleaning/WindowCleaningRecord.h"

// The records of the twenty minigames, each in its folder; the four mortar minigames keep their models
// (mixing/ModelBase.h).
