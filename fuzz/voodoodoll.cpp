// The voodoo doll's configuration ("/minigames/_spellmixing_voodoo_doll/_config.xml"), read from its place
// in the tree by the record (the ingredient list), by the frame's reading of the scripts, and by both effect
// loaders over a small scene, every effect then started and run for a while as the effect states do.
#include "rig/FuzzRig.h"
#include "rig/FuzzTarget.h"

#include "engine/core/TiXmlExt.h"
#include "engine/scene/SceneGame.h"
#include "engine/scene/SceneObject2d.h"
#include "game/minigames/MinigameConfig.h"
#include "game/minigames/voodoo_doll/VoodooDollRecord.h"

#include <boost/lexical_cast/bad_lexical_cast.hpp>

namespace
{
// Starts the follow-ups of a finished action, as the effect states do.
class Listener : public CutsceneActionCallback
{
public:
    void onActionFinished(CutsceneAction& action) override
    {
        for (const std::unique_ptr<CutsceneAction>& followUp : action.followUps)
            followUp->start(this);
    }
};

void play(CutsceneAction::ActionList& actions)
{
    Listener listener;
    for (const std::unique_ptr<CutsceneAction>& action : actions)
        action->start(&listener);
    for (int frame = 0; frame < 20; ++frame)
        for (const std::unique_ptr<CutsceneAction>& action : actions)
            action->updateTree(0.1);
    for (const std::unique_ptr<CutsceneAction>& action : actions)
        action->stop();
}
}

MW_FUZZ_TARGET(voodoodoll)
{
    namespace VoodooDoll = Gamecore::Minigames::Spellmixing::VoodooDoll;
    using Gamecore::Minigames::MinigameConfig;
    FuzzRig::start();
    FuzzRig::writeInputAt("minigames/_spellmixing_voodoo_doll/_config.xml", data, size);

    const VoodooDoll::Minigame record;
    try
    {
        const MinigameConfig config(VoodooDoll::configPath, VoodooDoll::configRoot);
        for (const char* script : {"onEnter", "onExit", "onFinish"})
            config.script(script);
    }
    catch (const TiXmlExt::Exception&)
    {
    }
    catch (const boost::bad_lexical_cast&)
    {
    }

    {
        SceneGame scene(FuzzRig::window(), "scene_sm05", true);
        for (const char* name : {"doll_sticks", "ingredient_01", "riddle"})
            scene.getRoot()->addChild(SceneObject2d::create(&scene, Name<SceneNode>(name)));
        const unsigned count = static_cast<unsigned>(record.ingredientCount());
        for (unsigned i = 0; i <= count && i < 4; ++i)
        {
            CutsceneAction::ActionList actions;
            try
            {
                VoodooDoll::Minigame::loadIngredientFxActions(&scene, i, actions);
            }
            catch (const TiXmlExt::Exception&)
            {
            }
            play(actions);
        }
        CutsceneAction::ActionList finish;
        try
        {
            VoodooDoll::Minigame::loadFinishFxActions(&scene, finish);
        }
        catch (const TiXmlExt::Exception&)
        {
        }
        play(finish);
        scene.update(0.1);
    }
    FuzzRig::clearScratch();
}
