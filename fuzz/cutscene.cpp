// Cutscene files ("/cutscenes/<name>.csc"), read in place of the sample game's intro so that its pictures,
// animations and sounds resolve: the objects into a scene and the action tree as the cutscene state
// reads them (whatever the reading throws ends the cutscene there), then the actions started and
// played frame by frame with their follow-ups started as each finishes, and at last skipped.
#include "rig/FuzzRig.h"
#include "rig/FuzzTarget.h"

#include "engine/scene/SceneGame.h"
#include "game/screens/cutscene/Cutscene.h"

#include <memory>
#include <vector>

namespace
{
// Starts the follow-ups of a finished action, as the cutscene does.
struct FollowUpStarter : CutsceneActionCallback
{
    void onActionFinished(CutsceneAction& action) override
    {
        for (const std::unique_ptr<CutsceneAction>& followUp : action.followUps)
            followUp->start(this);
    }
};
}

MW_FUZZ_TARGET(cutscene)
{
    FuzzRig::start();
    FuzzRig::writeInputAt("cutscenes/intro.csc", data, size);
    {
        // The listener outlives the actions that hold it, as the cutscene state outlives its actions.
        FollowUpStarter starter;
        SceneGame scene(FuzzRig::window(), "cutscene", true);
        std::vector<std::unique_ptr<CutsceneAction>> actions;
        bool loaded = false;
        try
        {
            loaded = FsmStates::Cutscene::readFile("/cutscenes/intro.csc", scene, actions);
        }
        catch (...)
        {
            // The cutscene state ends at once on anything the reading throws; what was built stays.
        }
        if (loaded)
            for (const std::unique_ptr<CutsceneAction>& action : actions)
                action->start(&starter);
        // Long frames: timers, texts and animations of a few seconds finish and start their follow-ups.
        for (int frame = 0; frame < 12; ++frame)
        {
            for (std::size_t i = 0; i < actions.size(); ++i)
                actions[i]->updateTree(frame % 3 == 0 ? 0.0 : 0.75);
            scene.update(0.75);
        }
        for (const std::unique_ptr<CutsceneAction>& action : actions)
            action->stop();
        scene.update(0.1);
        // The actions go before the scene whose nodes they play on, as in the cutscene state.
        actions.clear();
    }
    FuzzRig::clearScratch();
}
