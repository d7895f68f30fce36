#pragma once

#include "engine/core/Name.h"

#include <boost/intrusive_ptr.hpp>

#include <string>
#include <vector>

class SceneGame;
class SceneObject2d;
class TextureInst;
namespace Gamecore
{
struct InventoryObject;
namespace Minigames
{
namespace Puzzles
{
namespace Sail
{
class Minigame;
}
}
}
}

namespace FsmStates
{
// What the sail's scene is made of: one object per cloth piece with its normal and stitched pictures,
// the seam, and from "/minigames/sail/config.xml" the background, the needle, the exit line and the
// scripts.
class SailScene
{
public:
    typedef Gamecore::Minigames::Puzzles::Sail::Minigame Record;

    SailScene();
    ~SailScene();
    SailScene(const SailScene&) = delete;
    SailScene& operator=(const SailScene&) = delete;

    // One object per piece of the record, named by it, below the scene's root; no pictures yet.
    void createPieces(SceneGame& scene, const Record& data);
    // Reads the configuration into the scene: the background below the scene's root, the needle, the
    // exit line, the scripts (paths joined to the file's folder; an absent script stays as it was), each
    // piece's look with its stitched picture (the one it shows when in place), and the hidden seam.
    // Throws TiXmlExt::Exception (or a failed conversion) at the first fault; what was built stays.
    void readScene(SceneGame& scene, const Record& data, std::string& onEnter, std::string& onExit,
                           std::string& onFinish);

    std::vector<SceneObject2d*> pieceObjects;
    std::vector<boost::intrusive_ptr<TextureInst>> normalPictures;
    std::vector<boost::intrusive_ptr<TextureInst>> fixedPictures;
    // "seam_object"; null until the configuration built it.
    SceneObject2d* seamObject = nullptr;
    // Below this y the pointer is in the exit area.
    float exitLine = 0.0f;
    Name<Gamecore::InventoryObject> sewObject;
};
}
