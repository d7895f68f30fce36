#include "game/minigames/puzzles/frame/MinigameFrame.h"

#include "engine/core/FileRead.h"
#include "engine/core/InputMoment.h"
#include "engine/core/StringBase.h"
#include "engine/core/Timer.h"
#include "engine/core/TiXmlExt.h"
#include "engine/scene/SceneGame.h"
#include "engine/scene/SceneObject2d.h"
#include "engine/scene/SceneObjectLayout.h"
#include "engine/sound/SoundFx.h"
#include "game/fsm/Fsm.h"
#include "game/fsm/FsmEvents.h"
#include "game/fsm/Tallyhook.h"
#include "game/fsm/states/GameplayScenario.h"
#include "game/screens/Hint.h"
#include "game/fsm/states/Game.h"
#include "game/minigames/MinigameConfig.h"
#include "game/minigames/puzzles/frame/NameIndexTable.h"
#include "game/scripting/ScriptCalls.h"

#include <tinyxml.h>

#include <algorithm>
#include <exception>
#include <utility>

namespace
{
const wchar_t* const puzzleKind = L"Puzzle";
}

const char* const FsmStates::MinigameFrame::finishSound = "sound/sfx/mg/mg_finish";
const char* const FsmStates::MinigameFrame::pickSound = "sound/sfx/sfx_inv_item_pick";
const char* const FsmStates::MinigameFrame::putSound = "sound/sfx/sfx_inv_item_put";

const Name<Gamecore::Cursor>& FsmStates::MinigameFrame::idleCursor()
{
    static const Name<Gamecore::Cursor> name("idle");
    return name;
}

const Name<Gamecore::Cursor>& FsmStates::MinigameFrame::interactCursor()
{
    static const Name<Gamecore::Cursor> name("interact");
    return name;
}

const Name<Gamecore::Cursor>& FsmStates::MinigameFrame::exitCursor()
{
    static const Name<Gamecore::Cursor> name("go_down");
    return name;
}

const Name<Gamecore::Cursor>& FsmStates::MinigameFrame::viewCursor()
{
    static const Name<Gamecore::Cursor> name("view");
    return name;
}

const Name<Gamecore::Cursor>& FsmStates::MinigameFrame::waitCursor()
{
    static const Name<Gamecore::Cursor> name("wait");
    return name;
}

const Name<SceneNode>& FsmStates::MinigameFrame::exitObject()
{
    static const Name<SceneNode> name("exit");
    return name;
}

FsmStates::MinigameFrame::MinigameFrame(Fsm& machine, const MinigameSettings& settings)
    : fsmRef(machine), settings(settings), screen(machine), sceneMoment(InputMoment::now())
{
    scene.reset(new SceneGame(*machine.window, settings.sceneName, true));
    sceneRoot = SceneNode::create(scene.get(), Name<SceneNode>("scene_root"));
    sceneRoot->setName(Name<SceneNode>("scene_root").withInstance(-1));
    // The build of a minigame is long: it must not reach the next frame as frame time.
    if (frameTimer)
        frameTimer->reset();
    scene->getRoot()->addChild(sceneRoot);
    machine.keptInput = this;
}

FsmStates::MinigameFrame::~MinigameFrame()
{
    if (fsmRef.keptInput == this)
        fsmRef.keptInput = nullptr;
    if (frameTimer)
        frameTimer->reset();
    sceneRoot = nullptr;
    scene.reset();
}

std::string FsmStates::MinigameFrame::configPath() const
{
    return std::string("/minigames/") + settings.folder + "/_config.xml";
}

std::string FsmStates::MinigameFrame::layoutPath() const
{
    return std::string("/minigames/") + settings.folder + "/layout.xml";
}

void FsmStates::MinigameFrame::readConfiguration(
    const std::function<void(const Gamecore::Minigames::MinigameConfig&)>& ownValues)
{
    try
    {
        const Gamecore::Minigames::MinigameConfig config(configPath(), settings.configRoot);
        if (boost::optional<std::string> script = config.script("onEnter"))
            onEnterScript = *script;
        if (boost::optional<std::string> script = config.script("onExit"))
            onExitScript = *script;
        if (boost::optional<std::string> script = config.script("onFinish"))
            onFinishScript = *script;
        if (ownValues)
            ownValues(config);
        configLoaded = true;
    }
    // Whatever the minigame's own reader throws: a broken configuration shows what it could build and
    // can still be left, skipped or cheat-solved.
    catch (const TiXmlExt::Exception&)
    {
        configLoaded = false;
    }
    catch (const std::exception&)
    {
        configLoaded = false;
    }
}

void FsmStates::MinigameFrame::clearLayoutNodes()
{
    for (SceneNode* child : sceneRoot->getChildren())
        child->markForDeletion();
}

void FsmStates::MinigameFrame::readLayout()
{
    clearLayoutNodes();
    layoutLoaded = readLayoutFile(layoutPath(), *scene, *sceneRoot);
}

bool FsmStates::MinigameFrame::readLayoutFile(const std::string& path, SceneGame& scene, SceneNode& root)
{
    try
    {
        const std::unique_ptr<char[]> text = readFileText(path);
        if (!text)
            return false;
        TiXmlDocument document;
        if (!TiXmlExt::parse(document, text.get(), TIXML_ENCODING_UTF8))
            return false;
        const TiXmlElement* objects = document.FirstChildElement("objects");
        if (!objects)
            return false;
        for (const TiXmlElement* element = objects->FirstChildElement("object"); element;
             element = element->NextSiblingElement("object"))
        {
            const Name<SceneNode> name(TiXmlExt::attributeOrDefault(element, "name", ""));
            SceneObject2d* object = SceneObject2d::create(&scene, name);
            object->setName(name.withInstance(-1));
            root.addChild(object);
            applySceneObjectLayout(element, path, object);
        }
        scene.update(0.0);
        return true;
    }
    catch (const TiXmlExt::Exception&)
    {
        return false;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

SceneObject2d* FsmStates::MinigameFrame::pick(int x, int y) const
{
    if (x < 0 || y < 0)
        return nullptr;
    return scene->pick(static_cast<unsigned>(x), static_cast<unsigned>(y));
}

boost::optional<std::uint32_t> FsmStates::MinigameFrame::pickId(const NameIndexTable& table, int x, int y) const
{
    const SceneObject2d* picked = pick(x, y);
    if (!picked)
        return boost::none;
    return table.find(picked->getName());
}

SceneNode* FsmStates::MinigameFrame::findNode(const Name<SceneNode>& name) const
{
    return scene->getRoot()->findChild(name.withInstance(-1));
}

SceneObject2d* FsmStates::MinigameFrame::findObject(const Name<SceneNode>& name) const
{
    return dynamic_cast<SceneObject2d*>(findNode(name));
}

void FsmStates::MinigameFrame::updateScene(std::uint32_t frameNumber, double seconds)
{
    if (takeFrame(frameNumber))
        updateSceneNow(seconds);
}

bool FsmStates::MinigameFrame::takeFrame(std::uint32_t frameNumber)
{
    if (lastUpdateFrame && *lastUpdateFrame == frameNumber)
        return false;
    lastUpdateFrame = frameNumber;
    return true;
}

void FsmStates::MinigameFrame::updateSceneNow(double seconds)
{
    scene->update(seconds);
    sceneMoment = InputMoment::now();
}

void FsmStates::MinigameFrame::runScript(const std::string& path)
{
    if (!path.empty())
        runScriptFile(path);
}

void FsmStates::MinigameFrame::playSound(const std::string& name) const
{
    playSoundFx(fsmRef.effectsSounds, soundFxList(), name);
}

double FsmStates::MinigameFrame::playTime() const
{
    const Game* game = fsmRef.findGame();
    return game ? game->getPlayTime() : 0.0;
}

void FsmStates::MinigameFrame::postEnterLevel() const
{
    fsmRef.postDeferredEvent(
        FsmEvents::TallyhookEnterLevel(makeTallyhookLevelName(settings.levelCode), puzzleKind, playTime()));
}

void FsmStates::MinigameFrame::postExitLevel() const
{
    fsmRef.postDeferredEvent(FsmEvents::TallyhookExitLevel(makeTallyhookLevelName(settings.levelCode), puzzleKind,
                                                           playTime(), exitReason));
}

void FsmStates::MinigameFrame::showTextMessage(const char* key) const
{
    fsmRef.postDeferredEvent(
        FsmEvents::ShowTextMessage(stringBase ? stringBase->get(Name<StringBase>(key)) : std::string()));
}

namespace
{
// Set while a kept input is handed back, however the handling ends.
class HandingBack
{
public:
    explicit HandingBack(bool& flag) : flag(flag) { flag = true; }
    ~HandingBack() { flag = false; }
    HandingBack(const HandingBack&) = delete;
    HandingBack& operator=(const HandingBack&) = delete;

private:
    bool& flag;
};
}

void FsmStates::MinigameFrame::noteClickPosted()
{
    lastClickMoment = InputMoment::now();
    clickPending = true;
}

void FsmStates::MinigameFrame::holdInputAfterClick(double seconds)
{
    heldInput.spellFrom(lastClickMoment, seconds);
    spellLateness = std::clamp(sceneMoment - lastClickMoment, 0.0, seconds);
}

void FsmStates::MinigameFrame::holdInputFromNow(double seconds)
{
    heldInput.spellFrom(InputMoment::now(), seconds);
}

void FsmStates::MinigameFrame::holdInputLonger(double seconds)
{
    heldInput.spellGoesOn(seconds);
}

void FsmStates::MinigameFrame::holdNoInput()
{
    heldInput.spellOfUnknownLength();
}

void FsmStates::MinigameFrame::dropHeldInput()
{
    heldInput.clear();
}

void FsmStates::MinigameFrame::dropInputMadeBeforeNow()
{
    const double now = InputMoment::now();
    heldInput.dropMadeBefore(now);
    // A skip's board is shown as the skip leaves it, as with a kept exit.
    if (askedExit && askedExit->moment < now)
        askedExit = boost::none;
    exitPressedWhileBusy = false;
}

void FsmStates::MinigameFrame::dropInputMadeBeforeFinish()
{
    heldInput.dropMadeBefore(std::min(heldInput.spellEndOr(InputMoment::now()), InputMoment::now()));
}

bool FsmStates::MinigameFrame::holdsInput(int type, int x, int y)
{
    const bool button = type >= InputHold::leftDown && type <= InputHold::rightUp;
    // A move matters only behind kept input: the drag it continues.
    const bool moveBehindKept = type == InputHold::pointerMove && !heldInput.empty();
    if (handingBack || !(button || moveBehindKept))
        return false;
    const double moment = InputMoment::now();
    const bool keeps = busy ? heldInput.keepsWhileBusy(moment) : clickPending || rebuilding || !heldInput.empty();
    // A full hold keeps nothing more: the Control takes the input now, and a busy minigame refuses it.
    return keeps && heldInput.keep(InputHold::Input{type, x, y, moment});
}

bool FsmStates::MinigameFrame::isExitAt(int x, int y) const
{
    const SceneObject2d* picked = pick(x, y);
    return picked && picked->getName().matches(exitObject());
}

bool FsmStates::MinigameFrame::asksExitWhileBusy(int type, int x, int y)
{
    if (type == InputHold::leftDown)
    {
        exitPressedWhileBusy = busy && isExitAt(x, y);
        return exitPressedWhileBusy;
    }
    if (type != InputHold::leftUp || !exitPressedWhileBusy)
        return false;
    exitPressedWhileBusy = false;
    if (!isExitAt(x, y))
        return false;
    // Released once the move was done, it is handed back at once all the same: its press was not taken.
    askedExit = AskedExit{x, y, InputMoment::now()};
    return true;
}

void FsmStates::MinigameFrame::inputTakenElsewhere(int type)
{
    if (type != InputHold::leftUp)
        return;
    heldInput.dropPressWithoutRelease();
    exitPressedWhileBusy = false;
}

std::optional<double> FsmStates::MinigameFrame::nextKeptMoment() const
{
    // Everything kept was made after the asked exit (input is kept in order, the exit only when handed
    // back or not kept): the exit goes first, at the end of the spell under way when that is known.
    if (askedExit)
        return std::max(askedExit->moment, heldInput.spellEndOr(askedExit->moment));
    if (heldInput.empty())
        return std::nullopt;
    return heldInput.oldest().moment;
}

bool FsmStates::MinigameFrame::handBackAskedExit()
{
    if (busy || rebuilding || clickPending)
        return false;
    const AskedExit exit = *askedExit;
    askedExit = boost::none;
    HandingBack flag(handingBack);
    // A copy: the Control that takes it may be left meanwhile, and its taker with it.
    const std::function<void(int, int, int)> take = inputTaker;
    take(InputHold::leftDown, exit.x, exit.y);
    if (inputTaker)
        take(InputHold::leftUp, exit.x, exit.y);
    return true;
}

bool FsmStates::MinigameFrame::handBackKept()
{
    if (!inputTaker || fsmRef.paused)
        return false;
    if (spellLateness > 0.0)
    {
        // The spell of a click taken late catches up with its click (its end may come now).
        const double late = spellLateness;
        spellLateness = 0.0;
        scene->update(late);
    }
    // What the hand did after the exit waits behind it; once the exit is taken it goes with the minigame.
    if (askedExit)
        return handBackAskedExit();
    bool handed = false;
    while (!heldInput.empty() && !rebuilding && !clickPending)
    {
        const InputHold::Input input = heldInput.oldest();
        // Made after the spell's time, it waits for the spell's end; made during it (a spell that an
        // input handed back just began), the busy minigame refuses it as it would have then.
        if (busy && heldInput.madeAfterSpell(input.moment))
            break;
        heldInput.dropOldest();
        InputMoment::Scope moment(input.moment);
        HandingBack flag(handingBack);
        // A copy: the Control that takes it may be left meanwhile, and its taker with it.
        const std::function<void(int, int, int)> take = inputTaker;
        take(input.type, input.x, input.y);
        handed = true;
        if (!inputTaker)
            break;
    }
    // The spell is over: later spells keep nothing unless they say how long they last.
    if (heldInput.empty() && !busy && !rebuilding && !clickPending)
        heldInput.spellOfUnknownLength();
    return handed;
}

FsmStates::MinigameFrame::InputTaker::InputTaker(MinigameFrame& frame, std::function<void(int, int, int)> handler)
    : frame(frame)
{
    frame.inputTaker = std::move(handler);
}

FsmStates::MinigameFrame::InputTaker::~InputTaker()
{
    frame.inputTaker = nullptr;
}

void FsmStates::MinigameFrame::runFinishScript()
{
    const std::uint32_t shown = fsmRef.textMessagesShown();
    runScript(onFinishScript);
    if (fsmRef.textMessagesShown() != shown)
        finishWord = fsmRef.lastTextMessage();
}

void FsmStates::MinigameFrame::carryFinishWord() const
{
    const GameplayScenario* scenario = GameplayScenario::live();
    if (finishWord && scenario && scenario->getTextMessage().isShown() && fsmRef.lastTextMessage() == *finishWord)
        fsmRef.keepTextMessageOnArrival = true;
}
