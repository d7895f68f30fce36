#pragma once

#include "engine/core/IntrusivePtrBase.h"

// A job of the loading screen, run in time slices until it says it is finished. Its progress, 0 to 1,
// is what the screen's indicator shows of it.
class LoadingJob : public virtual IntrusivePtrBase
{
public:
    ~LoadingJob() override = default;

    // Works for about `budgetMs` milliseconds; true when the job is finished.
    virtual bool run(unsigned int budgetMs) = 0;

    float getProgress() const { return progress; }

protected:
    float progress = 0.0f;
};
