// The HUD's effect scenes, with the plant book's appearing ("hud/common/plant_book_appearing.xml") read
// from the input at its place in the tree; the graves' and the hint bottle's scenes come from the sample
// game as in play.
#include "rig/FuzzRig.h"
#include "rig/FuzzTarget.h"

#include "engine/scene/SceneNode.h"
#include "game/screens/HudResources.h"

MW_FUZZ_TARGET(hudresources)
{
    FuzzRig::start();
    FuzzRig::writeInputAt("hud/common/plant_book_appearing.xml", data, size);
    {
        HudResources resources(FuzzRig::window());
        resources.plantBookAppearRoot()->setEnabled(true);
        resources.update(0.1);
        resources.update(0.1);
    }
    FuzzRig::clearScratch();
}
