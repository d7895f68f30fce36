// Mortar-minigame configurations ("_config.xml" of the spell-mixing folders): the file, the model built
// on it, a round reset, the reset actions and the pestle pulled into the configured mortar.
#include "rig/FuzzRig.h"
#include "rig/FuzzTarget.h"

#include "engine/core/TiXmlExt.h"
#include "game/minigames/mixing/Config.h"
#include "game/minigames/mixing/ModelBase.h"
#include "game/minigames/mixing/Pestle.h"
#include "game/screens/cutscene/CutsceneAction.h"

MW_FUZZ_TARGET(spellmixing)
{
    using namespace Gamecore::Minigames::Spellmixing;
    FuzzRig::start();
    FuzzRig::writeInput("input_config.xml", data, size);
    Config config("/input_config.xml");
    ModelBase model(config);
    if (config.loaded)
    {
        model.setLoaSlot(0, 0u);
        model.resetCurrentRound();
        const Pestle::Point far = Pestle::constrainToMortar({100000, -100000}, config.mortarRect, {0, 0});
        Pestle::angleOf(far, Pestle::mortarCentre(config.mortarRect), {0, 0});
    }
    Config::ActionList actions;
    try
    {
        config.loadResetActions(nullptr, actions);
    }
    catch (const TiXmlExt::Exception&)
    {
    }
}
