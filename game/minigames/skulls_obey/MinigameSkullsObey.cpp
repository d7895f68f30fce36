/*
 * Builds the skulls obey top state and its Control region around one table of scene names, where
 * an id is a position in that table: objectById and Control::nameTable both read it, so the ids
 * that postClick and cursorFor receive are the same ids the state uses to find objects.
 * prepareScene records each skull's home point and the wheel centre, and setWheelAngle carries the
 * skulls round that centre from those homes. Finish and openBySkip post Reinit, whose rebuilt
 * Control runs Init, which reads the record to show the lid, reward and wheel.
 */
#include "game/minigames/skulls_obey/MinigameSkullsObey.h"

#include "game/minigames/skulls_obey/Idle.h"
#include "game/minigames/skulls_obey/SkullsObeyEntry.h"

#include "engine/core/StringBase.h"
#include "engine/scene/SceneObject2d.h"
#include "game/data/GameData.h"
#include "game/minigames/puzzles/frame/NameIndexTable.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace
{
// Storage behind the static returnTarget reference.
FsmStates::MinigameReturnTarget target;

namespace SkullsObey = Gamecore::Minigames::Puzzles::SkullsObey;

// Ids 0 to 4 are the fixed objects and skull i sits at firstSkullId + i, so the table holds five
// names plus one per possible skull.
constexpr std::size_t tableSize = FsmStates::MinigameSkullsObey::firstSkullId + SkullsObey::maxSkulls;
const double twoPi = 6.283185307179586;

// "exit", "wheel", "lid", "reward", "fx_active_skull_eyes", then "skull_01" to "skull_10".
const std::array<Name<SceneNode>, tableSize>& sceneNames()
{
    // Built once, on first use; the five fixed names come from the brace list and the loop fills
    // the skull slots.
    static const std::array<Name<SceneNode>, tableSize> names = [] {
        std::array<Name<SceneNode>, tableSize> keys{{Name<SceneNode>("exit"), Name<SceneNode>("wheel"),
                                                     Name<SceneNode>("lid"), Name<SceneNode>("reward"),
                                                     Name<SceneNode>("fx_active_skull_eyes")}};
        for (std::size_t i = 0; i < SkullsObey::maxSkulls; ++i)
        {
            char name[16];
            // Zero-padded to two digits: i = 0 writes "skull_01" into slot 5, and i = 9 writes
            // "skull_10".
            std::snprintf(name, sizeof(name), "skull_%02u", static_cast<unsigned>(i + 1));
            keys[FsmStates::MinigameSkullsObey::firstSkullId + i] = Name<SceneNode>(name);
        }
        return keys;
    }();
    return names;
}

Math::Quaternion turnBy(double angle)
{
    // Rotation about the z axis by angle: for angle pi this is about (0, 0, 1, 0).
    return Math::Quaternion(0.0f, 0.0f, static_cast<float>(std::sin(angle / 2.0)),
                            static_cast<float>(std::cos(angle / 2.0)));
}
}

const char* const FsmStates::MinigameSkullsObey::openLidSound = "sound/sfx/mg/skulls_obey/mg_open_lid";

FsmStates::MinigameReturnTarget& FsmStates::MinigameSkullsObey::returnTarget = target;

const FsmStates::MinigameSettings FsmStates::MinigameSkullsObey::settings = {"scene_pz15", "skulls_obey",
                                                                             SkullsObey::configRoot, "????"};

FsmStates::MinigameSkullsObey::Record* FsmStates::MinigameSkullsObey::findRecord()
{
    // Null when no game data exists.
    return gameData ? gameData->skullsObey.get() : nullptr;
}

FsmStates::MinigameSkullsObey::MinigameSkullsObey(my_context context) : MinigameTopState(context, settings)
{
    enter();
}

FsmStates::sc::result FsmStates::MinigameSkullsObey::react(const SkullsObeyEvents::Open&)
{
    data->opened = true;
    playSound(openLidSound);
    // The skip HUD goes away once the lid is open, matching offerSkipMeter.
    machine().postDeferredEvent(HudEvents::DeactivateSkipPuzzleHud());
    return discard_event();
}

FsmStates::sc::result FsmStates::MinigameSkullsObey::react(const SkullsObeyEvents::Finish&)
{
    data->solved = true;
    playSound(finishSound);
    // Deferred, so the rebuild of the wheel runs after this reaction and the finish script.
    machine().postDeferredEvent(SkullsObeyEvents::Reinit());
    runFinishScript();
    // Gets 0 only when it holds no reason yet; a reason already set stands.
    if (!exitReason)
        exitReason = 0;
    return discard_event();
}

void FsmStates::MinigameSkullsObey::prepareScene()
{
    busy = false;
    wheelAngle = 0.0;
    enteredSkulls.clear();
    if (layoutLoaded)
    {
        // The loop stops at the first missing skull, and any missing object clears layoutLoaded,
        // which keeps Init from going on to Idle.
        bool complete = objectById(wheelId) && objectById(lidId) && objectById(rewardId) && objectById(eyesId);
        for (unsigned i = 0; i < data->skullCount() && complete; ++i)
            complete = skullObject(i) != nullptr;
        layoutLoaded = complete;
    }
    // Runs even when the layout is incomplete; missing objects give origin points.
    collectSkullOffsets();
}

void FsmStates::MinigameSkullsObey::offerSkipMeter()
{
    if (!data->opened)
        MinigameTopState::offerSkipMeter();
}

bool FsmStates::MinigameSkullsObey::openBySkip()
{
    if (data->opened)
        return false;
    // The wheel stops where the phrase would have left it, at the last skull of the sequence: the
    // restarted Control shows it there, as after a solve.
    if (data->loaded && !data->sequence.empty())
        data->currentSkull = data->sequence.back();
    Fsm& fsm = machine();
    fsm.postDeferredEvent(SkullsObeyEvents::Open());
    fsm.postDeferredEvent(SkullsObeyEvents::Reinit());
    return true;
}

void FsmStates::MinigameSkullsObey::collectSkullOffsets()
{
    skullHomes.clear();
    for (unsigned i = 0; i < data->skullCount(); ++i)
    {
        const SceneObject2d* skull = skullObject(i);
        // A missing skull still gets a slot, so skullHomes stays indexed by skull number.
        Math::Vector3 home = skull ? skull->getPosition() : Math::Vector3();
        home.z = 0.0f;
        skullHomes.push_back(home);
    }
    const SceneObject2d* wheel = objectById(wheelId);
    wheelCentre = wheel ? wheel->getPosition() : Math::Vector3();
    wheelCentre.z = 0.0f;
}

void FsmStates::MinigameSkullsObey::setWheelAngle(double angle)
{
    // fmod of an infinite angle gives NaN, so such angles are ignored.
    if (!std::isfinite(angle))
        return;
    angle = std::fmod(angle, twoPi);
    // fmod keeps the sign: -pi/2 becomes 3pi/2. Adding 2 pi to a tiny negative can round up to 2
    // pi, which the second loop takes back to 0.
    while (angle < 0.0)
        angle += twoPi;
    while (angle >= twoPi)
        angle -= twoPi;
    // Because prepareScene sets wheelAngle to 0, a turn to 0 right after it moves nothing and the
    // skulls stay at their layout homes.
    if (angle == wheelAngle)
        return;
    wheelAngle = angle;
    const Math::Quaternion turn = turnBy(angle);
    if (SceneObject2d* wheel = objectById(wheelId))
    {
        wheel->setRotation(turn);
        wheel->setTransformDirty();
    }
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    for (unsigned i = 0; i < data->skullCount() && i < skullHomes.size(); ++i)
    {
        SceneObject2d* skull = skullObject(i);
        if (!skull)
            continue;
        const double dx = static_cast<double>(skullHomes[i].x) - wheelCentre.x;
        const double dy = static_cast<double>(skullHomes[i].y) - wheelCentre.y;
        // Rotation of the home offset about the centre: a home at (110, 100) about a centre (100,
        // 100) at angle pi/2 lands at (100, 110).
        const double x = wheelCentre.x + dx * c - dy * s;
        const double y = wheelCentre.y + dx * s + dy * c;
        skull->setRotation(turn);
        // floor(x + 0.5) rounds to the nearest whole pixel; the skull keeps its own depth.
        skull->setPosition(Math::Vector3(static_cast<float>(std::floor(x + 0.5)), static_cast<float>(std::floor(y + 0.5)),
                                         skull->getPosition().z));
        skull->setTransformDirty();
    }
}

void FsmStates::MinigameSkullsObey::appendEnteredSkull(unsigned skull)
{
    enteredSkulls.push_back(skull);
    std::size_t k = 0;
    // k is the first start for which the entries from k match the sequence; when none does, k
    // reaches the size and every entry is dropped.
    while (k < enteredSkulls.size() && !data->matchesSequenceFrom(k, enteredSkulls))
        ++k;
    enteredSkulls.erase(enteredSkulls.begin(), enteredSkulls.begin() + static_cast<std::ptrdiff_t>(k));
}

bool FsmStates::MinigameSkullsObey::isSequenceComplete() const
{
    // An empty entry list never counts as complete.
    return !enteredSkulls.empty() && enteredSkulls == data->sequence;
}

void FsmStates::MinigameSkullsObey::showHint(const char* key) const
{
    // Without a string base the message is empty.
    machine().showTextMessage(stringBase ? stringBase->get(Name<StringBase>(key)) : std::string());
}

SceneObject2d* FsmStates::MinigameSkullsObey::objectById(std::uint32_t id) const
{
    // Ids past the table give null instead of indexing out of range.
    if (id >= tableSize)
        return nullptr;
    return findObject(sceneNames()[id]);
}

FsmStates::sc::result FsmStates::enterSkullsObey(Location& location)
{
    return Location::enterMinigame<MinigameSkullsObey>(location);
}

const NameIndexTable& FsmStates::SkullsObeyStates::Control::nameTable()
{
    // Built from the same names as objectById, so click ids and object ids agree.
    static const NameIndexTable table(sceneNames().data(), sceneNames().size());
    return table;
}

void FsmStates::SkullsObeyStates::Control::postClick(std::uint32_t id)
{
    Fsm& machine = outermost_context();
    if (id == MinigameSkullsObey::wheelId)
        machine.postDeferredEvent(SkullsObeyEvents::WheelClicked());
    else if (id == MinigameSkullsObey::rewardId)
        machine.postDeferredEvent(SkullsObeyEvents::RewardClicked());
    else if (id >= MinigameSkullsObey::firstSkullId)
    {
        // Skull objects beyond the configured skulls take no part.
        const unsigned skull = id - MinigameSkullsObey::firstSkullId;
        // Id 7 is skull 2; it is posted only while 2 is below the configured skull count.
        if (skull < data.skullCount())
            machine.postDeferredEvent(SkullsObeyEvents::SkullClicked(skull));
    }
    else
        machine.postDeferredEvent(SkullsObeyEvents::IdleClick());
}

boost::optional<Name<Gamecore::Cursor>> FsmStates::SkullsObeyStates::Control::cursorFor(std::uint32_t id) const
{
    // Every skull id gets the interact cursor, including skulls beyond the configured count.
    if (id == MinigameSkullsObey::wheelId || id == MinigameSkullsObey::rewardId || id >= MinigameSkullsObey::firstSkullId)
        return MinigameFrame::interactCursor();
    return boost::none;
}

FsmStates::SkullsObeyStates::ControlStates::Init::Init(my_context context) : my_base(context)
{
    MinigameSkullsObey& top = this->context<MinigameSkullsObey>();
    const MinigameSkullsObey::Record& record = *top.data;
    // Without all data Init never posts EventContinue, so it stays and keeps deferring inventory
    // clicks.
    if (!top.everythingLoaded())
        return;
    // A current skull with no configured angle leaves the wheel where it stands.
    if (record.currentSkull < record.skullAngles.size())
        top.setWheelAngle(record.skullAngles[record.currentSkull]);
    if (SceneObject2d* lid = top.objectById(MinigameSkullsObey::lidId))
        lid->setVisible(!record.opened);
    if (SceneObject2d* reward = top.objectById(MinigameSkullsObey::rewardId))
        reward->setVisible(!record.solved);
    if (SceneObject2d* eyes = top.objectById(MinigameSkullsObey::eyesId))
        eyes->setEnabled(!record.opened);
    if (record.opened)
    {
        if (SceneObject2d* wheel = top.objectById(MinigameSkullsObey::wheelId))
            wheel->setInteractive(false);
        for (unsigned i = 0; i < record.skullCount(); ++i)
            if (SceneObject2d* skull = top.skullObject(i))
                skull->setInteractive(false);
    }
    // Init moves on to Idle through a posted event rather than from within its constructor.
    outermost_context().postDeferredEvent(EventContinue());
}

FsmStates::sc::result FsmStates::SkullsObeyStates::ControlStates::Init::react(const EventContinue&)
{
    return transit<Idle>();
}
