/*
 * Plays one cutscene: the entry takes the name, script and skippable flag from the static slots
 * and reads "/cutscenes/<name>.csc" into its scene and action list. It then posts EventStart, or
 * EventEnd when the read fails. EventStart starts the top-level actions, and each finished action
 * starts its follow-ups through onActionFinished, so the file's tree unfolds over updates. A skip,
 * an "end" action or a failed read posts EventEnd, which runs the script once. Mouse, keyboard and
 * cursor work is queued as prioritized handlers tied to the state's liveness, and the cursor shows
 * only for cursorSeconds after mouse input.
 */
#include "game/screens/cutscene/Cutscene.h"

#include "engine/core/FileRead.h"
#include "engine/core/TiXmlExt.h"
#include "engine/core/Timer.h"
#include "engine/gui/GuiRoot.h"
#include "engine/gui/IUpdatable.h"
#include "engine/gui/Widget.h"
#include "engine/gui/WidgetReactions.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneCamera.h"
#include "engine/scene/SceneGame.h"
#include "engine/scene/SceneObject2d.h"
#include "engine/scene/SceneObjectLayout.h"
#include "game/fsm/CursorRequest.h"
#include "game/fsm/FsmPrioritizedEventHandler.h"
#include "game/fsm/states/GameplayScenario.h"
#include "game/fsm/states/TransiterToLocation.h"
#include "game/screens/book/Book.h"
#include "game/screens/dialog/Dialog.h"
#include "game/screens/hud/Hud.h"
#include "game/screens/pausemenu/PauseMenu.h"
#include "game/screens/cutscene/LoadCutsceneAction.h"
#include "game/screens/menu/MenuGui.h"
#include "game/scripting/ScriptCalls.h"

#include <boost/statechart/result.hpp>
#include <tinyxml.h>

#include <functional>

namespace
{
const char* const layoutPath = "/cutscenes/layout.gui";
const char* const skipWidget = "skip";
const int inputPriority = 0;
const int cursorPriority = 6;
const int keyUp = 1;
const int mouseLeftUp = 1;

bool isSkipKey(int key)
{
    return key == 27 || key == 32 || key == 13;
}

// The empty cursor name, which no cursor carries: nothing is drawn.
void requestNoCursor()
{
    currentCursorRequest().cursor = Name<Gamecore::Cursor>("").withInstance(-1);
}

void resetFrameTimer()
{
    if (frameTimer)
        frameTimer->reset();
}
}

std::string FsmStates::Cutscene::nextName;
std::string FsmStates::Cutscene::nextScript;
bool FsmStates::Cutscene::nextSkippable = false;

void FsmStates::Cutscene::clearSlots()
{
    nextName.clear();
    nextScript.clear();
    nextSkippable = false;
}

FsmStates::Cutscene::Cutscene(my_context context) : my_base(context), screen(outermost_context())
{
    Fsm& machine = outermost_context();
    scene.reset(new SceneGame(*machine.window, "cutscene", true));
    // The same path is passed twice: as the layout and as the path that relative references
    // resolve against.
    guiRoot = Gui::createGuiRoot(*machine.window, layoutPath, layoutPath);
    name = nextName;
    script = nextScript;
    skippable = nextSkippable;
    // A data error never leaves the entry: the cutscene then ends at once and its script runs.
    try
    {
        loaded = load();
    }
    catch (...)
    {
        // Whatever the file held that could not be read (a missing attribute or object, a number
        // that does not convert) ends the cutscene the same way; what was built stays.
        loaded = false;
    }
    // Cleared only after the read, so the file name is used and then emptied, and the next entry
    // needs fresh values.
    clearSlots();
    // Deferred, so the start or end is delivered only after the entry has finished building the
    // state.
    if (loaded)
        machine.postDeferredEvent(EventStart());
    else
        machine.postDeferredEvent(EventEnd());
    guiRoot->show();
    // The skip widget gets a click reaction only when skippable; otherwise it is hidden if the
    // layout has one.
    if (skippable)
        guiRoot->addWidgetCallback(Name<Gui::Widget>(skipWidget),
                                   new Gui::WidgetClickReaction<std::function<void()>>([this]() { skip(); }), true);
    else if (Gui::Widget* widget =
                 guiRoot->getRootWidget().findWidget(Name<Gui::Widget>(skipWidget).withInstance(-1), false))
        widget->setVisible(false);
    cursorCountdown = cursorSeconds;
    // The time spent reading does not reach the first frame.
    resetFrameTimer();
}

FsmStates::Cutscene::~Cutscene()
{
    // The actions were read with this scene and go before it is reset.
    actions.clear();
    resetFrameTimer();
    cursorCountdown = boost::none;
    guiRoot.reset();
    scene.reset();
}

bool FsmStates::Cutscene::load()
{
    return readFile("/cutscenes/" + name + ".csc", *scene, actions);
}

bool FsmStates::Cutscene::readFile(const std::string& path, SceneGame& scene,
                                   std::vector<std::unique_ptr<CutsceneAction>>& actions)
{
    std::unique_ptr<char[]> text = readFileText(path);
    if (!text)
        return false;
    TiXmlDocument document;
    if (!TiXmlExt::parse(document, text.get()))
        return false;
    const TiXmlElement* root = document.RootElement();
    if (!root || root->ValueStr() != "cutscene")
        return false;
    if (const TiXmlElement* objects = root->FirstChildElement("objects"))
        for (const TiXmlElement* object = objects->FirstChildElement("object"); object;
             object = TiXmlExt::nextSiblingElement(object))
        {
            SceneObject2d* node = SceneObject2d::create(
                &scene, Name<SceneNode>(TiXmlExt::attribute<std::string>(object, "name")).withInstance(-1));
            scene.getRoot()->addChild(node);
            applySceneObjectLayout(object, path, node);
        }
    if (const TiXmlElement* list = root->FirstChildElement("actions"))
        for (const TiXmlElement* element = list->FirstChildElement(); element; element = element->NextSiblingElement())
        {
            std::unique_ptr<CutsceneAction> action = loadCutsceneAction(element, path, &scene, nullptr);
            // A null action aborts the whole read with an exception naming the element; actions
            // read before it stay in the list.
            if (!action)
                throw TiXmlExt::ElementException("actions", element->ValueStr());
            actions.push_back(std::move(action));
        }
    return true;
}

void FsmStates::Cutscene::onActionFinished(CutsceneAction& action)
{
    // Only the follow-ups start here; the finished action itself is not restarted.
    for (const std::unique_ptr<CutsceneAction>& followUp : action.followUps)
        followUp->start(this);
}

void FsmStates::Cutscene::skip()
{
    // Stopping does not prevent EventEnd from being handled once, since the scriptRun guard covers
    // an end that also comes from an action.
    for (const std::unique_ptr<CutsceneAction>& action : actions)
        action->stop();
    outermost_context().postDeferredEvent(EventEnd());
}

FsmStates::sc::result FsmStates::Cutscene::react(const FsmEvents::Update& event)
{
    // An update may reach the state more than once in a frame.
    static boost::optional<std::uint32_t> lastFrame;
    if (lastFrame && *lastFrame == event.frameNumber)
        return forward_event();
    lastFrame = event.frameNumber;

    for (std::size_t i = 0; i < actions.size(); ++i)
        actions[i]->updateTree(event.seconds);
    scene->update(event.seconds);
    guiRoot->update(event.seconds);
    // E.g. with 2.0 seconds and 0.5-second frames, the fourth frame leaves exactly 0.0, which
    // still shows the cursor, and the fifth (-0.5) clears it.
    if (cursorCountdown)
    {
        *cursorCountdown -= event.seconds;
        if (*cursorCountdown < 0.0)
            cursorCountdown = boost::none;
    }
    return forward_event();
}

FsmStates::sc::result FsmStates::Cutscene::react(const FsmEvents::RenderGame&)
{
    if (SceneCamera* camera = scene->getCamera())
        camera->render(1.0f);
    // The scene camera draws first, then the clear, then the GUI is laid out with zero time and
    // its own camera draws it.
    if (renderSystem)
        renderSystem->clear(2u, 0u, 1.0f);
    static_cast<Gui::IUpdatable&>(guiRoot->getRootWidget()).update(0.0);
    if (SceneCamera* camera = guiRoot->getScene().getCamera())
        camera->render(1.0f);
    return forward_event();
}

FsmStates::sc::result FsmStates::Cutscene::react(const FsmEvents::MouseEvent& event)
{
    // Each mouse event restarts the cursor countdown, even before its handler runs.
    cursorCountdown = cursorSeconds;
    Fsm& machine = outermost_context();
    machine.addPrioritizedHandler(makePrioritizedHandler(inputPriority, liveness, [this, event, &machine]() {
        // A left-button release suppresses the click sound; the GUI still gets the event.
        if (event.type == mouseLeftUp)
            machine.clickSoundSuppressed = true;
        guiRoot->handleMouseEvent(event.type, event.x, event.y);
        return true;
    }));
    return forward_event();
}

FsmStates::sc::result FsmStates::Cutscene::react(const FsmEvents::KeyboardEvent& event)
{
    outermost_context().addPrioritizedHandler(makePrioritizedHandler(inputPriority, liveness, [this, event]() {
        // Keys skip only on release and only when the cutscene is skippable; other keys are
        // consumed without effect.
        if (skippable && event.type == keyUp && isSkipKey(event.key))
            skip();
        return true;
    }));
    return forward_event();
}

FsmStates::sc::result FsmStates::Cutscene::react(const FsmEvents::SetCursor&)
{
    outermost_context().addPrioritizedHandler(makePrioritizedHandler(cursorPriority, liveness, [this]() {
        // The cursor choice follows the countdown: the idle cursor while it runs, no cursor once
        // it has cleared.
        if (cursorCountdown)
            requestIdleCursor();
        else
            requestNoCursor();
        return true;
    }));
    return forward_event();
}

FsmStates::sc::result FsmStates::Cutscene::react(const FsmEvents::GotoInZoneLocation& event)
{
    return TransiterToLocation<Cutscene>::transit(*this, event.zone, event.location);
}

FsmStates::sc::result FsmStates::Cutscene::react(const EventStart&)
{
    for (const std::unique_ptr<CutsceneAction>& action : actions)
        action->start(this);
    return forward_event();
}

FsmStates::sc::result FsmStates::Cutscene::react(const EventEnd&)
{
    // A later end (a skip after the "end" action) runs nothing: the script moves the game on only once.
    if (scriptRun)
        return forward_event();
    scriptRun = true;
    // The script may leave this state; the watch shows whether it did, and if so the event is
    // discarded without touching members of the destroyed state.
    const std::weak_ptr<const void> alive = liveness.watch();
    runScriptFile(script);
    if (alive.expired())
        return discard_event();
    return forward_event();
}
