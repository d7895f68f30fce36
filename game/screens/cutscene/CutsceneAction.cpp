/*
 * Runs one cutscene step and the tree of follow-ups below it. start gives the action a fresh
 * listener list with at most one listener and calls onStart. finish clears the running flag and
 * tells that list once. stop, updateTree, isTreeRunning and knownSeconds walk followUps
 * recursively. The running flag is the state that keeps start and finish from acting twice.
 */
#include "game/screens/cutscene/CutsceneAction.h"

#include <algorithm>

CutsceneAction::~CutsceneAction() = default;

void CutsceneAction::start(CutsceneActionCallback* listener)
{
    if (running)
        return;
    running = true;
    // A new list on each start drops the listener of any earlier run, so a restarted action
    // reports only to its latest starter.
    listeners.reset(new CallbackSystem<CutsceneActionCallback>());
    if (listener)
        listeners->connect(listener);
    // running is already set here, so an action that finishes inside onStart (as an empty group
    // does) still reaches its listener through finish.
    onStart();
}

void CutsceneAction::finish()
{
    if (!running)
        return;
    running = false;
    // The list is kept outside the action while it is walked: a listener may start the action again,
    // which gives it a new list, or destroy it.
    std::unique_ptr<CallbackSystem<CutsceneActionCallback>> walked(listeners.release());
    if (walked)
        walked->call(&CutsceneActionCallback::onActionFinished, *this);
}

void CutsceneAction::stop()
{
    if (running)
    {
        running = false;
        onStop();
    }
    for (const std::unique_ptr<CutsceneAction>& followUp : followUps)
        followUp->stop();
}

void CutsceneAction::updateTree(double seconds)
{
    update(seconds);
    for (std::size_t i = 0; i < followUps.size(); ++i)
        followUps[i]->updateTree(seconds);
}

bool CutsceneAction::isTreeRunning() const
{
    if (running)
        return true;
    for (const std::unique_ptr<CutsceneAction>& followUp : followUps)
        if (followUp->isTreeRunning())
            return true;
    return false;
}

boost::optional<double> CutsceneAction::knownSeconds() const
{
    // Example: own 2 s with follow-ups of 1 s and 3 s gives 2 + 3 = 5 s; an unknown own time or
    // any unknown line gives none.
    boost::optional<double> seconds = ownSeconds();
    if (!seconds)
        return boost::none;
    double longest = 0.0;
    for (const std::unique_ptr<CutsceneAction>& followUp : followUps)
    {
        const boost::optional<double> line = followUp->knownSeconds();
        if (!line)
            return boost::none;
        longest = std::max(longest, *line);
    }
    return *seconds + longest;
}
