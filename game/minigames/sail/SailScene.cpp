/*
 * Builds the sail's scene objects. createPieces makes one bare object per record piece below the
 * scene's root. readScene then reads the configuration for the background, the needle's name, the
 * exit line, the scripts, each piece's layout and pictures, and the hidden seam. readScene indexes
 * the vectors that createPieces filled, so it has to run after it. Each picture is a new texture
 * instance made from the manager's texture.
 */
#include "game/minigames/sail/SailScene.h"

#include "engine/core/PathUtil.h"
#include "engine/core/TiXmlExt.h"
#include "engine/render/TextureInst.h"
#include "engine/render/TextureMan.h"
#include "engine/scene/SceneGame.h"
#include "engine/scene/SceneObject2d.h"
#include "engine/scene/SceneObjectLayout.h"
#include "game/minigames/MinigameConfig.h"
#include "game/minigames/sail/SailRecord.h"

#include <tinyxml.h>

#include <utility>

namespace
{
// A new instance of the texture the path names, the manager's default when it has none.
boost::intrusive_ptr<TextureInst> sailPicture(const std::string& path)
{
    // Without a texture manager there is no picture, and callers then skip setPicture.
    if (!textureMan)
        return nullptr;
    boost::intrusive_ptr<Texture> texture = textureMan->get(path);
    // A missing texture falls back to the manager's default resource rather than to no picture.
    if (!texture)
        texture = textureMan->getDefaultResource();
    return texture ? createTextureInst(texture) : nullptr;
}

SceneObject2d* createBelowRoot(SceneGame& scene, const char* text)
{
    const Name<SceneNode> name(text);
    SceneObject2d* object = SceneObject2d::create(&scene, name);
    object->setName(name.withInstance(-1));
    scene.getRoot()->addChild(object);
    return object;
}
}

FsmStates::SailScene::SailScene() = default;

FsmStates::SailScene::~SailScene() = default;

void FsmStates::SailScene::createPieces(SceneGame& scene, const Record& data)
{
    for (const Gamecore::Minigames::Puzzles::Sail::IngameObject& piece : data.pieces)
    {
        // The three vectors grow together, so index k means the same piece in each of them and in
        // data.pieces.
        pieceObjects.push_back(createBelowRoot(scene, piece.name.c_str()));
        normalPictures.emplace_back();
        fixedPictures.emplace_back();
    }
}

void FsmStates::SailScene::readScene(SceneGame& scene, const Record& data, std::string& onEnter,
                                             std::string& onExit, std::string& onFinish)
{
    namespace Sail = Gamecore::Minigames::Puzzles::Sail;
    // Relative src attributes below are joined to this file's folder.
    const Gamecore::Minigames::MinigameConfig config(Sail::configPath, Sail::configRoot);
    const std::string& path = config.path();
    const TiXmlElement* root = config.root();

    const TiXmlElement* backElement = TiXmlExt::childElement(root, "back");
    const std::string backPicture = joinToBaseFolder(path, TiXmlExt::attribute<std::string>(backElement, "src"));
    SceneObject2d* back = createBelowRoot(scene, "back");
    if (boost::intrusive_ptr<TextureInst> picture = sailPicture(backPicture))
        back->setPicture(picture);

    sewObject = Name<Gamecore::InventoryObject>(
                    TiXmlExt::attribute<std::string>(TiXmlExt::childElement(root, "sew_inventory_object"), "name"))
                    .withInstance(-1);
    exitLine = TiXmlExt::attribute<float>(TiXmlExt::childElement(root, "exit"), "y");
    const std::pair<const char*, std::string*> scripts[] = {
        {"script_onenter", &onEnter}, {"script_onexit", &onExit}, {"script_onfinish", &onFinish}};
    // A script whose element is absent leaves the caller's string as it was.
    for (const auto& script : scripts)
        if (const TiXmlElement* element = root->FirstChildElement(script.first))
            *script.second = joinToBaseFolder(path, TiXmlExt::attribute<std::string>(element, "src"));

    const TiXmlElement* ingame = TiXmlExt::childElement(root, "ingame_objects");
    // Bounded by both sizes, so a record with more pieces than objects, or fewer, leaves the
    // surplus unpictured.
    for (std::size_t k = 0; k < pieceObjects.size() && k < data.pieces.size(); ++k)
    {
        // The element is found by the piece's tag, not by its position in the file.
        const TiXmlElement* element = TiXmlExt::childElement(ingame, data.pieces[k].name);
        applySceneObjectLayout(element, path, pieceObjects[k]);
        // The normal picture is whatever the layout just set.
        normalPictures[k] = pieceObjects[k]->getPicture();
        const TiXmlElement* fixed = TiXmlExt::childElement(element, "texture_fixed");
        fixedPictures[k] = sailPicture(joinToBaseFolder(path, TiXmlExt::attribute<std::string>(fixed, "src")));
        // A piece already in place wears its stitches.
        const boost::intrusive_ptr<TextureInst>& shown =
            data.isAtFinalPosition(k) ? fixedPictures[k] : normalPictures[k];
        // A null picture leaves the layout's picture showing.
        if (shown)
            pieceObjects[k]->setPicture(shown);
    }

    const TiXmlElement* mask = TiXmlExt::childElement(root, "sew_mask");
    SceneObject2d* seam = createBelowRoot(scene, "seam_object");
    seamObject = seam;
    applySceneObjectLayout(mask, path, seam);
    // The seam stays hidden until Sew shows it and fades it in.
    seam->setVisible(false);
}
