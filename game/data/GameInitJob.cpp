#include "game/data/GameInitJob.h"

#include "engine/core/TiXmlExt.h"
#include "game/data/GameData.h"

GameInitJob::GameInitJob(ProfileStore* profileStore, RenderWnd* window)
    : profileStore(profileStore)
    , window(window)
{
}

bool GameInitJob::run(unsigned int /*budgetMs*/)
{
    if (done)
        return true;
    try
    {
        if (window)
            GameData::rebuild(*window);
        else
            GameData::rebuild();
        if (profileStore)
            gameData->loadProgress(*profileStore);
    }
    catch (const TiXmlExt::Exception&)
    {
        // The game data stays not savable (or was never built): the player's progress is safe.
        failed = true;
        unreadableProgress = gameData && gameData->progressLoadFailed();
    }
    progress = 1.0f;
    done = true;
    return true;
}
