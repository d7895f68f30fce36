// The HUD's effect scenes, with the plant book's appearing ("hud/common/plant_book_appearing.xml") read
// from the input at its place in the tree. Empty files stand in front of the graves' and the hint
// bottle's COLLADA scenes: loading those takes a second, and a scene that does not load stays empty
// (with no markers for particle systems).
#include "rig/FuzzRig.h"
#include "rig/FuzzTarget.h"

#include "engine/scene/SceneNode.h"
#include "game/screens/HudResources.h"

MW_FUZZ_TARGET(hudresources)
{
    FuzzRig::start();
    FuzzRig::writeInputAt("hud/common/plant_book_appearing.xml", data, size);
    for (const char* effect : {"particles_ready/graves/graves_up.dae", "particles_ready/graves/graves_dn.dae",
                               "particles_ready/bottle_active/bottleactive.dae"})
        FuzzRig::writeInputAt(effect, nullptr, 0);
    {
        HudResources resources(FuzzRig::window());
        resources.plantBookAppearRoot()->setEnabled(true);
        resources.update(0.1);
        resources.update(0.1);
    }
    FuzzRig::clearScratch();
}
