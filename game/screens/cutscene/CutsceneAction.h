#pragma once

#include "engine/core/CallbackSystem.h"

#include <boost/optional.hpp>

#include <memory>
#include <vector>

class CutsceneAction;

// Told once when an action it started has finished.
class CutsceneActionCallback : public Callback<CutsceneActionCallback>
{
public:
    virtual void onActionFinished(CutsceneAction& action) = 0;
};

// One step of a scripted sequence: it starts, may be stopped, is updated every frame and reports once to
// the listener it was started with when it has finished. Its follow-ups are started by that listener
// once it has finished; the update walk reaches them whether they run or not.
class CutsceneAction
{
public:
    typedef std::vector<std::unique_ptr<CutsceneAction>> ActionList;

    virtual ~CutsceneAction();
    CutsceneAction(const CutsceneAction&) = delete;
    CutsceneAction& operator=(const CutsceneAction&) = delete;

    // Nothing while running; otherwise the listener becomes the only one and the action starts.
    void start(CutsceneActionCallback* listener);
    // Tells the listener once; nothing when not running.
    void finish();
    // Stops the action when running, then every follow-up (at any depth).
    void stop();
    // The action's own update, then each follow-up's tree, in order.
    void updateTree(double seconds);

    bool isRunning() const { return running; }
    // How long the action and the longest line of its follow-ups take from the start, when every one
    // of them knows it; none otherwise.
    boost::optional<double> knownSeconds() const;
    // The action or one of its follow-ups (at any depth) is running.
    bool isTreeRunning() const;

    ActionList followUps;

protected:
    CutsceneAction() = default;

    virtual void onStart() = 0;
    virtual void onStop() {}
    // The seconds the action itself runs before it finishes, when known in advance.
    virtual boost::optional<double> ownSeconds() const { return boost::none; }
    virtual void update(double /*seconds*/) {}

private:
    std::unique_ptr<CallbackSystem<CutsceneActionCallback>> listeners;
    bool running = false;
};
