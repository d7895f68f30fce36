/*
 * Runs a mode where the player rubs the pointer over a location to bring out hidden spirits. On
 * entry it reads three one-shot static slots (an inventory object to select, an exit object,
 * spirit names) and pairs each spirit with its "<name>_mask" node. Mouse events only queue
 * prioritized handlers that record the pointer's way and any press and release on the exit. Once
 * per frame, step tests that way against the masks, raises the touched spirit's alpha and lowers
 * the others, and reports reveals and vanishings. The mode ends with EventSuccess once no spirit
 * is left, with EventExit, or with a click in the HUD. Leaving fades out the half-shown spirits
 * and puts the inventory back.
 */
#include "game/screens/location/RevealSpirits.h"

#include "engine/anim/AnimationSet.h"
#include "engine/anim/AnimationSetBuilders.h"
#include "engine/core/FileRead.h"
#include "engine/core/NameHash.h"
#include "engine/core/PathUtil.h"
#include "engine/core/StringBase.h"
#include "engine/core/TiXmlExt.h"
#include "engine/render/RenderWnd.h"
#include "engine/scene/AnimationFx.h"
#include "engine/scene/SceneObject2d.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundFx.h"
#include "engine/sound/SoundInst.h"
#include "game/data/Location.h"
#include "game/data/Object.h"
#include "game/fsm/CursorRequest.h"
#include "game/fsm/FsmPrioritizedEventHandler.h"
#include "game/screens/HudEvents.h"
#include "game/screens/hud/Hud.h"
#include "game/screens/location/LocationModes.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace
{
// Pixels between the points of the pointer's way that are tested against a mask.
const double wayStep = 4.0;

// Whether the mask lies on the pointer's way from one point to the next, tested as if interactive (the
// masks may stay passive in the location). The pointer is read once a frame: on a slow machine it
// sweeps across a small mask between two frames, and that sweep touches the mask all the same.
bool onWay(SceneObject2d& mask, int fromX, int fromY, int toX, int toY)
{
    // The number of tested points grows with distance. Example: from (0,0) to (10,0) the length is
    // 10, and 10 / 4 rounds up to 3 steps. t then runs 1, 2/3, 1/3, 0, testing x = 10, 6.67, 3.33,
    // 0 from the end back to the start, and stops at the first hit. A zero-length way still takes
    // 1 step.
    const double dx = toX - fromX;
    const double dy = toY - fromY;
    const int steps = std::max(1, static_cast<int>(std::ceil(std::sqrt(dx * dx + dy * dy) / wayStep)));
    const bool interactive = mask.isInteractive();
    mask.setInteractive(true);
    bool under = false;
    for (int i = steps; i >= 0 && !under; --i)
    {
        const double t = static_cast<double>(i) / steps;
        under = mask.hitTest(static_cast<float>(fromX + dx * t), static_cast<float>(fromY + dy * t));
    }
    // The mask's own flag is put back, so the location's objects are left as they were.
    mask.setInteractive(interactive);
    return under;
}

const int handlerPriority = 5;
const Name<Gamecore::Cursor> revealCursor = Name<Gamecore::Cursor>("reveal_spirits").withInstance(-1);
// Indexed by the number of hidden spirits minus one, so only counts of 1 to 4 have a hint.
const char* const hintKeys[] = {"puzzles/reveal_spirits/hints/one_spirit_to_find",
    "puzzles/reveal_spirits/hints/two_spirits_to_find", "puzzles/reveal_spirits/hints/three_spirits_to_find",
    "puzzles/reveal_spirits/hints/four_spirits_to_find"};

// Attribute paths are resolved relative to the config file.
boost::optional<std::string> soundPath(const TiXmlElement* element, const char* attribute)
{
    return resolveRelativePath(FsmStates::LocationStates::RevealSpirits::configPath,
        TiXmlExt::attribute<std::string>(element, attribute));
}

// The location object and its scene object of that short name, or nulls.
std::pair<Gamecore::Object*, SceneObject2d*> findSceneObject(const FsmStates::Location& location, const std::string& name)
{
    // With no current location, both results are null.
    Gamecore::Location* shown = location.getCurrentLocation();
    Gamecore::Object* object = shown ? shown->findObject(nameHashString(name)) : nullptr;
    return {object, object ? location.findObjectNode(object) : nullptr};
}
}

// The three next-slots are filled before the mode is entered, read once by the constructor and
// cleared at its end.
const char* const FsmStates::LocationStates::RevealSpirits::configPath = "/minigames/reveal_spirits/config.xml";
boost::optional<Name<Gamecore::InventoryObject>> FsmStates::LocationStates::RevealSpirits::nextInventoryObject;
boost::optional<std::string> FsmStates::LocationStates::RevealSpirits::nextExitObject;
std::shared_ptr<const std::vector<std::string>> FsmStates::LocationStates::RevealSpirits::nextSpiritNames;

void FsmStates::LocationStates::RevealSpirits::clearSlots()
{
    nextInventoryObject.reset();
    nextExitObject.reset();
    nextSpiritNames.reset();
}

// The configuration is read before anything else uses it.
FsmStates::LocationStates::RevealSpirits::RevealSpirits(my_context context) : my_base(context)
{
    Fsm& machine = outermost_context();
    // Entered during a transition: the HUD answers through its registration, not the active states.
    const HudStates::Visible* hud = HudStates::Visible::live();
    // The inventory is closed only if it was open, and that is remembered so exit reopens it.
    if (hud && hud->isOpen())
    {
        inventoryWasOpen = true;
        machine.postEvent(HudEvents::CloseInventory(true));
    }
    readConfig();
    if (nextInventoryObject)
        machine.postEvent(HudEvents::SelectInventoryObject(*nextInventoryObject));

    const Location& location = this->context<Location>();
    if (nextExitObject)
        exitObject = findSceneObject(location, *nextExitObject).second;
    unsigned hidden = 0;
    if (nextSpiritNames)
    {
        for (const std::string& name : *nextSpiritNames)
        {
            SceneObject2d* spirit = findSceneObject(location, name).second;
            SceneObject2d* mask = findSceneObject(location, name + "_mask").second;
            // A spirit is taken only when both it and its mask exist. A spirit already at full
            // alpha is still added and is dropped on the first step.
            if (!spirit || !mask)
                continue;
            spirits.emplace_back(spirit, mask);
            if (spirit->getAlpha() < 1.0f)
                ++hidden;
        }
    }
    // With no hidden spirit or more than four, no hint is shown.
    if (hidden >= 1 && hidden <= 4 && stringBase)
        machine.postDeferredEvent(FsmEvents::ShowTextMessage(stringBase->get(Name<StringBase>(hintKeys[hidden - 1]))));
    // A later entry without fresh arguments therefore starts with none.
    clearSlots();
}

FsmStates::LocationStates::RevealSpirits::~RevealSpirits()
{
    if (brushSoundInstance && brushSoundInstance->isPlaying())
        brushSoundInstance->stop();
    brushSoundInstance.reset();
    // Disconnects this state from the resource update callbacks.
    ResourceUpdateCallback::disconnectAll();
}

// Runs on a transition out. Only spirits strictly between 0 and 1 alpha fade out; hidden and fully
// shown ones are left alone. The events are deferred, so they run after the transition.
void FsmStates::LocationStates::RevealSpirits::exit()
{
    Fsm& machine = outermost_context();
    for (const Pair& pair : spirits)
    {
        SceneObject2d* spirit = pair.first;
        const float alpha = spirit->getAlpha();
        if (alpha <= 0.0f || alpha >= 1.0f)
            continue;
        fadeOut(*spirit, config.vanishAlphaPerSecond);
    }
    if (config.onExitScript)
        machine.postDeferredEvent(FsmEvents::ExecuteScript(*config.onExitScript));
    // The selection is cleared every time, whether or not the entry selected an object.
    machine.postDeferredEvent(HudEvents::ClearInventoryObjectSelection());
    if (inventoryWasOpen)
        machine.postDeferredEvent(HudEvents::OpenInventory(true));
}

void FsmStates::LocationStates::RevealSpirits::reloadFile(const std::string& path)
{
    if (path == configPath)
        readConfig();
}

// With no file, only the exit script is cleared and the other values keep their last reading. When
// the text fails to read, the current brush sound instance is kept.
void FsmStates::LocationStates::RevealSpirits::readConfig()
{
    const std::unique_ptr<char[]> file = readFileText(configPath);
    if (!file)
    {
        config.onExitScript.reset();
        return;
    }
    if (!readConfigText(file.get(), config))
        return;
    if (brushSoundInstance && brushSoundInstance->isPlaying())
        brushSoundInstance->stop();
    brushSoundInstance.reset();
    // The brush instance is made ready to loop but is not started here; step plays it when the
    // pointer moves.
    if (config.brushSound)
    {
        brushSoundInstance = findSoundOrDefault(*config.brushSound)->createInstance(outermost_context().effectsSounds);
        brushSoundInstance->setLooping(true);
    }
}

// Returns true once the sounds section has been read, even if the female spirit list after it
// fails. A parse error or a missing root returns false, but the exit script is already cleared by
// then.
bool FsmStates::LocationStates::RevealSpirits::readConfigText(const char* text, Config& config)
{
    config.onExitScript.reset();
    TiXmlDocument document;
    TiXmlExt::parse(document, text, TIXML_ENCODING_UTF8);
    const TiXmlElement* root = document.Error() ? nullptr : document.FirstChildElement("reveal_spirits");
    if (!root)
        return false;
    bool soundsRead = false;
    // A missing part or a bad number stops the reading there: what came before stays read.
    try
    {
        config.onExitScript = resolveRelativePath(
            configPath, TiXmlExt::attribute<std::string>(TiXmlExt::childElement(root, "onExit"), "script"));
        const TiXmlElement* reveal = TiXmlExt::childElement(root, "reveal_speed");
        config.revealAlphaPerSecond = TiXmlExt::attribute<double>(reveal, "alpha_per_second");
        config.firstTouchBoost = TiXmlExt::attribute<double>(reveal, "first_touch_boost");
        config.vanishAlphaPerSecond =
            TiXmlExt::attribute<double>(TiXmlExt::childElement(root, "vanish_speed"), "alpha_per_second");
        // Milliseconds become seconds: 100 gives 0.1.
        config.minMouseMoveTime =
            TiXmlExt::attribute<double>(TiXmlExt::childElement(root, "min_mouse_move_frequency"), "ms") * 0.001;
        // The sounds are reset before reading, so an element that is missing leaves its sound
        // unset instead of keeping the old one.
        config.brushSound.reset();
        config.spiritRevealedSound.reset();
        config.maleVanishSound.reset();
        config.femaleVanishSound.reset();
        const TiXmlElement* sounds = TiXmlExt::childElement(root, "sounds");
        if (const TiXmlElement* brush = sounds->FirstChildElement("brush"))
            config.brushSound = soundPath(brush, "src");
        if (const TiXmlElement* revealed = sounds->FirstChildElement("spirit_revealed"))
            config.spiritRevealedSound = soundPath(revealed, "src");
        if (const TiXmlElement* vanish = sounds->FirstChildElement("spirit_vanish"))
        {
            config.maleVanishSound = soundPath(vanish, "male");
            config.femaleVanishSound = soundPath(vanish, "female");
            config.noRepeatSoundDelay = TiXmlExt::attribute<unsigned>(vanish, "no_repeat_sound_delay_ms") * 0.001;
        }
        soundsRead = true;
        // The list is cleared only once the sounds are read, so an earlier failure keeps the old
        // list.
        config.femaleSpirits.clear();
        const TiXmlElement* female = TiXmlExt::childElement(root, "female_spirits");
        for (const TiXmlElement* spirit = female->FirstChildElement("spirit"); spirit;
             spirit = spirit->NextSiblingElement("spirit"))
            config.femaleSpirits.push_back(Name<SceneNode>(TiXmlExt::attribute<std::string>(spirit, "name")));
    }
    catch (const TiXmlExt::Exception&)
    {
    }
    return soundsRead;
}

void FsmStates::LocationStates::RevealSpirits::fadeOut(SceneObject2d& spirit, double vanishAlphaPerSecond)
{
    const float alpha = spirit.getAlpha();
    // Without a vanishing speed the fade would never end: the spirit goes at once.
    if (vanishAlphaPerSecond <= 0.0)
    {
        spirit.setAlpha(0.0f);
        spirit.setAlphaRecursive(0.0f);
        return;
    }
    boost::intrusive_ptr<AnimationSet<SceneNode>> fade(new AnimationSet<SceneNode>(""));
    // The fade lasts the current alpha divided by the speed. Example: an alpha of 0.6 at 0.3 per
    // second gives a 2-second track from 0.6 to 0.
    addFadeOutTrack(*fade, alpha / vanishAlphaPerSecond, true, alpha, 0.0);
    new AnimationFx(fade, &spirit);
}

FsmStates::sc::result FsmStates::LocationStates::RevealSpirits::react(const FsmEvents::MouseEvent& event)
{
    const int type = event.type;
    const int x = event.x;
    const int y = event.y;
    // For type 6 the window's pointer path is gathered. It is dropped when its last point is not
    // the event's position, and handleMouse then records just that one point.
    std::vector<std::pair<int, int>> path;
    if (type == 6)
    {
        if (const RenderWnd* window = outermost_context().window.get())
            for (const PointerPoint& point : window->getMovePath())
                path.emplace_back(point.x, point.y);
        if (!path.empty() && path.back() != std::make_pair(x, y))
            path.clear();
    }
    // The lambda captures copies because it runs later, once the prioritized handlers are run. The
    // handler is tied to liveness, and forward_event lets the outer states react as well.
    outermost_context().addPrioritizedHandler(makePrioritizedHandler(
        handlerPriority, liveness, [this, type, x, y, path] { return handleMouse(type, x, y, path); }));
    return forward_event();
}

FsmStates::sc::result FsmStates::LocationStates::RevealSpirits::react(const FsmEvents::SetCursor&)
{
    // The reveal cursor is set and the input is consumed, so lower handlers do not choose the
    // cursor.
    outermost_context().addPrioritizedHandler(makePrioritizedHandler(handlerPriority, liveness, [] {
        currentCursorRequest().cursor = revealCursor;
        return true;
    }));
    return forward_event();
}

// Only records input; the spirits are updated in step. It always returns true.
bool FsmStates::LocationStates::RevealSpirits::handleMouse(int type, int x, int y,
                                                           const std::vector<std::pair<int, int>>& path)
{
    const float px = static_cast<float>(x);
    const float py = static_cast<float>(y);
    if (type == 6)
    {
        pointerX = x;
        pointerY = y;
        if (path.empty())
            way.emplace_back(x, y);
        else
            way.insert(way.end(), path.begin(), path.end());
    }
    else if (type == 0)
    {
        leftButtonHeld = true;
        // The exit fires only when both the press and the release land on the exit object.
        if (exitObject && exitObject->hitTest(px, py))
            pressedOnExit = true;
    }
    else if (type == 1)
    {
        leftButtonHeld = false;
        if (pressedOnExit && exitObject && exitObject->hitTest(px, py))
            outermost_context().postDeferredEvent(EventExit());
        pressedOnExit = false;
    }
    return true;
}

FsmStates::sc::result FsmStates::LocationStates::RevealSpirits::react(const FsmEvents::Update& event)
{
    // Being static, this is shared by every instance and survives re-entry. A second Update with
    // the same frame number, for example two with 42, is only forwarded.
    static boost::optional<std::uint32_t> lastFrame;
    if (lastFrame && *lastFrame == event.frameNumber)
        return forward_event();
    lastFrame = event.frameNumber;
    step(event.seconds);
    return forward_event();
}

void FsmStates::LocationStates::RevealSpirits::step(double seconds)
{
    // Each name's sound cooldown counts down and is removed once it reaches zero or less.
    for (auto it = vanishCooldowns.begin(); it != vanishCooldowns.end();)
    {
        it->second -= seconds;
        it = it->second <= 0.0 ? vanishCooldowns.erase(it) : std::next(it);
    }
    // Until a pointer position is known, nothing else runs, not even the fading.
    if (!pointerX || !pointerY)
        return;
    const std::vector<std::pair<int, int>> swept = std::move(way);
    way.clear();
    // The first step with a known pointer always counts as a move.
    const bool moved = !lastPointerX || !lastPointerY ||
                       std::any_of(swept.begin(), swept.end(), [this](const std::pair<int, int>& point) {
                           return point.first != *lastPointerX || point.second != *lastPointerY;
                       });
    if (!moved)
    {
        stillTime += seconds;
    }
    else
    {
        stillTime = 0.0;
        if (brushSoundInstance && !brushSoundInstance->isPlaying())
            brushSoundInstance->play();
    }
    hit.reset();
    // Once the pointer has been still for longer than minMouseMoveTime, the brush stops and
    // nothing is hit. Example: with 0.1 s and 0.05 s frames, the still times are 0.05, 0.1 and
    // then 0.15, so only the third frame stops it.
    if (stillTime > config.minMouseMoveTime)
    {
        if (brushSoundInstance && brushSoundInstance->isPlaying())
            brushSoundInstance->stop();
    }
    else
    {
        // From where the last step left the pointer, through every point of its way since.
        std::vector<std::pair<int, int>> points(1, std::make_pair(lastPointerX.value_or(*pointerX),
                                                                  lastPointerY.value_or(*pointerY)));
        points.insert(points.end(), swept.begin(), swept.end());
        points.emplace_back(*pointerX, *pointerY);
        // The segments are tested in order until one touches a mask. Within a segment the first
        // spirit in list order wins, so at most one spirit is hit per step.
        for (std::size_t i = 1; i < points.size() && !hit; ++i)
            for (const Pair& pair : spirits)
                if (onWay(*pair.second, points[i - 1].first, points[i - 1].second, points[i].first, points[i].second))
                {
                    hit = pair;
                    break;
                }
    }
    lastPointerX = pointerX;
    lastPointerY = pointerY;

    // The watch is taken before the loop, so a script that ends the mode during a reveal or vanish
    // stops the loop.
    const std::weak_ptr<const void> alive = liveness.watch();
    // Walking backward means an erase never shifts an index that has not yet been visited.
    for (std::size_t k = spirits.size(); k-- > 0;)
    {
        SceneObject2d* spirit = spirits[k].first;
        double alpha = spirit->getAlpha();
        // A spirit that reached full alpha on the previous step is only removed now.
        if (alpha >= 1.0)
        {
            spirits.erase(spirits.begin() + static_cast<std::ptrdiff_t>(k));
            continue;
        }
        bool isRevealed = false;
        bool isVanished = false;
        if (hit && hit->first == spirit)
        {
            // Example: a boost of 0.2, a rate of 0.5 and 0.1 s take an untouched spirit from 0 to
            // 0.25.
            if (alpha == 0.0)
                alpha += config.firstTouchBoost;
            alpha += config.revealAlphaPerSecond * seconds;
            isRevealed = alpha >= 1.0;
        }
        else if (alpha > 0.0)
        {
            alpha -= config.vanishAlphaPerSecond * seconds;
            // Vanishing is reported only when a spirit goes from above 0 to 0 or below. One that
            // was never touched stays at 0 silently.
            isVanished = alpha <= 0.0;
        }
        setSpiritAlpha(*spirit, static_cast<float>(std::min(1.0, std::max(0.0, alpha))));
        if (isRevealed)
            revealed(*spirit);
        else if (isVanished)
            vanished(*spirit);
        // The object's script may have ended the mode.
        if (alive.expired())
            return;
    }
    // This is also posted when no spirit was found on entry, once the pointer is known.
    if (spirits.empty())
        outermost_context().postDeferredEvent(EventSuccess());
}

void FsmStates::LocationStates::RevealSpirits::setSpiritAlpha(SceneObject2d& spirit, float alpha)
{
    spirit.setAlpha(alpha);
    spirit.setAlphaRecursive(alpha);
}

void FsmStates::LocationStates::RevealSpirits::revealed(SceneObject2d& spirit)
{
    Fsm& machine = outermost_context();
    if (config.spiritRevealedSound)
        playSoundFx(machine.effectsSounds, soundFxList(), *config.spiritRevealedSound);
    // The sound plays first, then the object's reveal handler runs, which may end the mode.
    if (Gamecore::Object* object = context<Location>().findObjectOfNode(&spirit))
        object->onSpiritRevealed();
}

void FsmStates::LocationStates::RevealSpirits::vanished(SceneObject2d& spirit)
{
    // Nothing plays unless both vanish sounds are configured. A name still on cooldown stays
    // silent until its delay has run out.
    if (!config.maleVanishSound || !config.femaleVanishSound)
        return;
    const Name<SceneNode> name = spirit.getName();
    if (vanishCooldowns.count(name))
        return;
    const bool female = std::any_of(config.femaleSpirits.begin(), config.femaleSpirits.end(),
        [&name](const Name<SceneNode>& listed) { return listed.matches(name); });
    playSoundFx(outermost_context().effectsSounds, soundFxList(),
        female ? *config.femaleVanishSound : *config.maleVanishSound);
    vanishCooldowns[name] = config.noRepeatSoundDelay;
}

FsmStates::sc::result FsmStates::LocationStates::RevealSpirits::react(const FsmEvents::InventoryObjectClicked& event)
{
    // The click is posted again as a deferred event, so Normal, once entered, handles it.
    outermost_context().postDeferredEvent(event);
    return transit<Normal>();
}

FsmStates::sc::result FsmStates::LocationStates::RevealSpirits::react(const FsmEvents::NonInteractiveHudAreaClicked&)
{
    return transit<Normal>();
}

FsmStates::sc::result FsmStates::LocationStates::RevealSpirits::react(const EventExit&)
{
    return transit<Normal>();
}

FsmStates::sc::result FsmStates::LocationStates::RevealSpirits::react(const EventSuccess&)
{
    // If the left button is still held at success, Normal swallows its release so that the release
    // does not reach an object.
    Normal::swallowNextLeftUp = leftButtonHeld;
    return transit<Normal>();
}
