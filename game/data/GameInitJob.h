#pragma once

#include "game/fsm/LoadingJob.h"

class ProfileStore;
class RenderWnd;

// Builds the game data of a new or continued game for the loading screen. It lets nothing out: a build
// that fails (a data file without a required item, a progress archive that does not load) ends the job
// as any other, leaves the game data not savable (or none) and is answered by buildFailed.
class GameInitJob : public LoadingJob
{
public:
    // With a store the current profile's progress is continued. The game data is built on the game's
    // window unless another is given.
    explicit GameInitJob(ProfileStore* profileStore, RenderWnd* window = nullptr);

    // Does all its work in the first call, whatever the budget; later calls return true at once.
    bool run(unsigned int budgetMs) override;

    bool isDone() const { return done; }
    bool buildFailed() const { return failed; }
    // The build failed on the continued game's progress archive, not on the game's own data.
    bool progressUnreadable() const { return unreadableProgress; }

private:
    ProfileStore* profileStore;
    RenderWnd* window;
    bool done = false;
    bool failed = false;
    bool unreadableProgress = false;
};
