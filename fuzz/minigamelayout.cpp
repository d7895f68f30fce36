// Minigame layouts ("/minigames/<folder>/layout.xml", here the window-cleaning minigame's, whose pictures
// and animations come from the sample game): the objects built below the frame's "scene_root" as the
// frame reads them, the scene prepared as the minigame's entry prepares it (bowl, glow and sections by
// their ids), a pick over the whole window turned into ids, then the layout read again over the first
// as a reload reads it.
#include "rig/FuzzRig.h"
#include "rig/FuzzTarget.h"

#include "engine/scene/SceneGame.h"
#include "engine/scene/SceneObject2d.h"
#include "game/minigames/puzzles/frame/MinigameFrame.h"
#include "game/minigames/puzzles/frame/SceneNameTables.h"
#include "game/minigames/window_cleaning/WindowCleaningConfig.h"
#include "game/minigames/window_cleaning/WindowCleaningRecord.h"

namespace
{
SceneObject2d* findObject(SceneNode& root, std::uint32_t id)
{
    return dynamic_cast<SceneObject2d*>(root.findChild(MinigameSceneNames::windowCleaning[id].withInstance(-1)));
}
}

MW_FUZZ_TARGET(minigamelayout)
{
    namespace WindowCleaning = Gamecore::Minigames::Puzzles::WindowCleaning;
    FuzzRig::start();
    FuzzRig::writeInputAt("minigames/window_cleaning/layout.xml", data, size);
    {
        SceneGame scene(FuzzRig::window(), "scene_pz01", true);
        SceneNode* sceneRoot = SceneNode::create(&scene, Name<SceneNode>("scene_root"));
        sceneRoot->setName(Name<SceneNode>("scene_root").withInstance(-1));
        scene.getRoot()->addChild(sceneRoot);
        for (int reading = 0; reading < 2; ++reading)
        {
            for (SceneNode* child : sceneRoot->getChildren())
                child->markForDeletion();
            if (!FsmStates::MinigameFrame::readLayoutFile(WindowCleaning::layoutPath, scene, *sceneRoot))
                continue;
            if (SceneObject2d* bowl = findObject(*scene.getRoot(), 2))
                bowl->setVisible(true);
            if (SceneObject2d* glow = findObject(*scene.getRoot(), 1))
                glow->setEnabled(false);
            for (int column = 0; column < WindowCleaning::columns; ++column)
                for (int row = 0; row < WindowCleaning::rows; ++row)
                    if (SceneObject2d* section = findObject(*scene.getRoot(), WindowCleaning::sectionId(column, row)))
                        section->setVisible((column + row) % 2 == 0);
            scene.update(0.1);
            for (unsigned int y = 0; y < 768; y += 24)
                for (unsigned int x = 0; x < 1024; x += 32)
                    if (const SceneObject2d* picked = scene.pick(x, y))
                        MinigameSceneNames::windowCleaningTable.find(picked->getName());
        }
        scene.update(0.1);
    }
    FuzzRig::clearScratch();
}
