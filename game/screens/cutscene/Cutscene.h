#pragma once

#include "game/fsm/ScreenPresence.h"
#include "game/fsm/StateLiveness.h"
#include "game/fsm/states/Gameplay.h"
#include "game/screens/cutscene/CutsceneAction.h"

#include <boost/mpl/list.hpp>
#include <boost/optional.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/event.hpp>
#include <boost/statechart/state.hpp>

#include <memory>
#include <string>
#include <vector>

class SceneGame;

namespace Gui
{
class GuiRoot;
}

namespace FsmStates
{
// A cutscene: a scene built from the objects of "/cutscenes/<name>.csc", played by the file's tree of
// actions, optionally skippable, then its script, which sends the game on. No HUD, book, dialog or
// pause menu exists meanwhile. A file that cannot be read ends the cutscene at once.
struct Cutscene : sc::state<Cutscene, Gameplay>, CutsceneActionCallback
{
    // The top-level actions start; the file was read.
    struct EventStart : sc::event<EventStart> {};
    // The cutscene is over (an "end" action, a skip or a failed read): the script runs.
    struct EventEnd : sc::event<EventEnd> {};

    typedef mpl::list<sc::custom_reaction<FsmEvents::Update>, sc::custom_reaction<FsmEvents::RenderGame>,
                      sc::custom_reaction<FsmEvents::MouseEvent>, sc::custom_reaction<FsmEvents::KeyboardEvent>,
                      sc::custom_reaction<FsmEvents::SetCursor>, sc::custom_reaction<FsmEvents::GotoInZoneLocation>,
                      sc::custom_reaction<EventStart>, sc::custom_reaction<EventEnd>>
        reactions;

    // The next entry's cutscene, script and skippable flag; read and emptied by the entry.
    static std::string nextName;
    static std::string nextScript;
    static bool nextSkippable;
    static void clearSlots();

    // Seconds the cursor shows after a mouse input.
    static constexpr double cursorSeconds = 2.0;

    explicit Cutscene(my_context context);
    ~Cutscene() override;

    sc::result react(const FsmEvents::Update& event);
    sc::result react(const FsmEvents::RenderGame& event);
    sc::result react(const FsmEvents::MouseEvent& event);
    sc::result react(const FsmEvents::KeyboardEvent& event);
    sc::result react(const FsmEvents::SetCursor& event);
    sc::result react(const FsmEvents::GotoInZoneLocation& event);
    sc::result react(const EventStart& event);
    sc::result react(const EventEnd& event);

    // Starts the follow-ups of the finished action.
    void onActionFinished(CutsceneAction& action) override;
    // Stops every action (with their follow-ups) and ends the cutscene.
    void skip();

    const std::string& getName() const { return name; }
    const std::string& getScript() const { return script; }
    bool isSkippable() const { return skippable; }
    // The file was read whole.
    bool wasLoaded() const { return loaded; }
    bool hasEnded() const { return scriptRun; }
    SceneGame& getScene() const { return *scene; }
    Gui::GuiRoot& getGui() const { return *guiRoot; }
    const std::vector<std::unique_ptr<CutsceneAction>>& getActions() const { return actions; }
    const boost::optional<double>& getCursorCountdown() const { return cursorCountdown; }

    // Reads a cutscene file: its objects into the scene (below its root), its top-level actions into the
    // list. False when the file is missing, does not parse or is no "cutscene"; throws as the action
    // readers do (TiXmlExt::Exception and the like) for an object or action it cannot read, with what
    // was built before kept.
    static bool readFile(const std::string& path, SceneGame& scene, std::vector<std::unique_ptr<CutsceneAction>>& actions);

private:
    // Reads the cutscene file into the scene and the actions; false when it fails.
    bool load();

    std::unique_ptr<SceneGame> scene;
    std::unique_ptr<Gui::GuiRoot> guiRoot;
    std::vector<std::unique_ptr<CutsceneAction>> actions;
    std::string name;
    std::string script;
    bool skippable = false;
    bool loaded = false;
    bool scriptRun = false;
    boost::optional<double> cursorCountdown;
    StateLiveness liveness;
    ScreenPresence screen;
};
}
