// The sail's configuration ("/minigames/sail/config.xml"), read from its place in the tree by the record
// (the pieces, the cloth that turns into them, the threshold) and by the top state's scene reader over a
// small scene; then every cloth is applied, the pieces snapped and tested, and the file read again, which
// must not double anything.
#include "rig/FuzzRig.h"
#include "rig/FuzzTarget.h"

#include "engine/core/TiXmlExt.h"
#include "engine/scene/SceneGame.h"
#include "game/minigames/sail/SailRecord.h"
#include "game/minigames/sail/SailScene.h"

#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

MW_FUZZ_TARGET(sail)
{
    namespace Sail = Gamecore::Minigames::Puzzles::Sail;
    FuzzRig::start();
    FuzzRig::writeInputAt("minigames/sail/config.xml", data, size);

    Sail::Minigame record;
    const std::size_t pieces = record.pieces.size();
    const std::size_t objects = record.inventoryObjects.size();
    {
        SceneGame scene(FuzzRig::window(), "scene_pz11", true);
        FsmStates::SailScene sail;
        sail.createPieces(scene, record);
        std::string onEnter;
        std::string onExit;
        std::string onFinish;
        try
        {
            sail.readScene(scene, record, onEnter, onExit, onFinish);
        }
        catch (const TiXmlExt::Exception&)
        {
        }
        // As the top state does: whatever the scene's own readers throw leaves the scene as far as it was
        // built.
        catch (const std::exception&)
        {
        }
        if (sail.pieceObjects.size() != pieces)
            std::abort();
        scene.update(0.1);
    }

    float x = 10.0f;
    const std::vector<Sail::Minigame::ObjectName> configured = record.inventoryObjects;
    for (const Sail::Minigame::ObjectName& object : configured)
    {
        if (!record.applyInventoryObject(object, x, 2.0f * x))
            std::abort();
        x += 37.0f;
    }
    for (std::size_t i = 0; i < record.pieces.size(); ++i)
        record.pieces[i].orientation = 0;
    record.snapToFinalPositions();
    for (std::size_t i = 0; i < record.pieces.size(); ++i)
        record.isAtFinalPosition(i);
    record.checkReadyToSew();
    record.loadConfig();
    if (record.pieces.size() != pieces || record.inventoryObjects.size() != objects)
        std::abort();
    FuzzRig::clearScratch();
}
