/*
 * Sets up the dove cote scene and holds the helpers its states share: the board of rope tiles and
 * pipe pictures built once, hint lookup, scene objects by id and roll geometry. Control turns
 * clicks on scene ids into the cote's events, posted for later handling, and picks the cursor.
 * Init redraws the seeds, rope, knots, doors and pipes from the record. It then posts
 * EventContinue, which routes to Idle, PullRope or WatchResults according to the record.
 */
#include "game/minigames/dove_cote/MinigameDoveCote.h"

#include "game/minigames/dove_cote/DoveCoteEntry.h"
#include "game/minigames/dove_cote/DoveCoteSceneNames.h"
#include "game/minigames/dove_cote/Idle.h"
#include "game/minigames/dove_cote/PullRope.h"
#include "game/minigames/dove_cote/WatchResults.h"

#include "engine/anim/AnimationSetSlot.h"
#include "engine/core/StringBase.h"
#include "engine/render/TextureInst.h"
#include "engine/render/TextureMan.h"
#include "engine/scene/SceneGame.h"
#include "engine/scene/SceneObject2d.h"
#include "engine/scene/SceneTexturedLine2d.h"
#include "game/data/GameData.h"
#include "game/data/Inventory.h"
#include "game/screens/location/Location.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
FsmStates::MinigameReturnTarget target;

namespace DoveCote = Gamecore::Minigames::Puzzles::DoveCote;
using namespace DoveCoteSceneNames;

const char* const pipeDownPrefix = "/minigames/dove_cote/lock_pipes/down_level_";
const char* const pipeUpPrefix = "/minigames/dove_cote/lock_pipes/up_level_";

// With no texture manager there is no picture; an unknown name gives the manager's default
// texture.
boost::intrusive_ptr<TextureInst> picture(const std::string& name)
{
    if (!textureMan)
        return nullptr;
    boost::intrusive_ptr<Texture> texture = textureMan->get(name);
    if (!texture)
        texture = textureMan->getDefaultResource();
    return texture ? createTextureInst(texture) : nullptr;
}

// Both helpers answer false while the game data or its inventory is absent.
bool carried(const Name<Gamecore::InventoryObject>& object)
{
    return gameData && gameData->inventory && gameData->inventory->isCarried(object);
}

bool taken(const Name<Gamecore::InventoryObject>& object)
{
    return gameData && gameData->inventory && gameData->inventory->wasTaken(object);
}
}

FsmStates::MinigameReturnTarget& FsmStates::MinigameDoveCote::returnTarget = target;

const FsmStates::MinigameSettings FsmStates::MinigameDoveCote::settings = {"scene_pz05", "dove_cote",
                                                                           DoveCote::configRoot, "1600"};
const char* const FsmStates::MinigameDoveCote::ropeTilePicture = "/minigames/dove_cote/rope_tile";
const char* const FsmStates::MinigameDoveCote::clickSound = "sound/sfx/sfx_m_click_idle";

FsmStates::MinigameDoveCote::Record* FsmStates::MinigameDoveCote::findRecord()
{
    return gameData ? gameData->doveCote.get() : nullptr;
}

std::string FsmStates::MinigameDoveCote::hintText(const char* name)
{
    if (!stringBase)
        return std::string();
    // The hint "need_rope" is looked up as "puzzles/dove_cote/hints/need_rope"; without the string
    // base the text is empty.
    return stringBase->get(Name<StringBase>(std::string("puzzles/dove_cote/hints/") + name));
}

FsmStates::MinigameDoveCote::MinigameDoveCote(my_context context) : MinigameTopState(context, settings)
{
    enter();
}

bool FsmStates::MinigameDoveCote::isSkipAllowed() const
{
    // Tested with wasTaken, not isCarried, so items already used up still count.
    return taken(DoveCoteSceneNames::rope) && taken(DoveCoteSceneNames::seeds);
}

void FsmStates::MinigameDoveCote::prepareScene()
{
    // Without the board Init never shows the cote: only "exit" works.
    if (!buildBoard())
        layoutLoaded = false;
    // The seeds leave the strip when laid and come back only when the dove flies out, so laid seeds
    // without a dove inside were left on the feeder by a flight that never ended. The player is told they
    // are back, in place of the entry's text, which that text repeats: otherwise they turn up in silence.
    if (!data->solved && !data->doveInside && taken(DoveCoteSceneNames::seeds) && !carried(DoveCoteSceneNames::seeds))
    {
        returnSeeds();
        postHint("seeds_returned");
    }
    else
        postHint("no_dove_inside");
}

void FsmStates::MinigameDoveCote::returnSeeds() const
{
    if (!carried(DoveCoteSceneNames::seeds))
        machine().addInventoryObject(DoveCoteSceneNames::seeds, false);
}

void FsmStates::MinigameDoveCote::finishEffects()
{
    playSound(finishSound);
    Fsm& fsm = machine();
    // Only items still carried are removed.
    if (carried(DoveCoteSceneNames::rope))
        fsm.removeInventoryObject(DoveCoteSceneNames::rope);
    if (carried(DoveCoteSceneNames::seeds))
        fsm.removeInventoryObject(DoveCoteSceneNames::seeds);
}

void FsmStates::MinigameDoveCote::arrangeSolved()
{
    // Sets the record to the winning picture: the dove inside, every door closed and the rope
    // along the correct sequence.
    data->doveInside = true;
    data->doorClosed.assign(data->locks.size(), true);
    data->rope = data->correctSequence;
}

bool FsmStates::MinigameDoveCote::buildBoard()
{
    // Built once; later entries reuse the board.
    if (boardBuilt)
        return true;
    if (!data->loaded || !getSceneRoot())
        return false;
    lockPipeDownPictures.clear();
    lockPipeUpPictures.clear();
    for (std::size_t k = 1; k <= data->locks.size(); ++k)
    {
        // Picture numbers start at 1 without padding, so pair 0 uses "down_level_1" and
        // "up_level_1".
        lockPipeDownPictures.push_back(picture(pipeDownPrefix + std::to_string(k)));
        lockPipeUpPictures.push_back(picture(pipeUpPrefix + std::to_string(k)));
    }
    // A rollCount-by-rollCount grid of empty slots; ropeTile fills only the cells where a is below
    // b, one per roll pair, when each is first needed.
    ropeTiles.assign(data->rollCount, std::vector<SceneTexturedLine2d*>(data->rollCount, nullptr));
    ropeEnd = SceneTexturedLine2d::create(&getScene(), Name<SceneNode>("rope"));
    getSceneRoot()->addChild(ropeEnd);
    ropeEnd->setPicture(picture(ropeTilePicture));
    ropeEnd->setVisible(false);
    ropeEnd->setInteractive(false);
    boardBuilt = true;
    return true;
}

bool FsmStates::MinigameDoveCote::everythingLoaded() const
{
    return data->loaded && configLoaded && layoutLoaded && boardBuilt;
}

void FsmStates::MinigameDoveCote::hideRopeTiles()
{
    for (const auto& row : ropeTiles)
        for (SceneTexturedLine2d* tile : row)
            if (tile)
                tile->setVisible(false);
}

SceneTexturedLine2d* FsmStates::MinigameDoveCote::ropeTile(std::uint32_t a, std::uint32_t b)
{
    // Ordered so (5, 2) and (2, 5) share one tile.
    if (b < a)
        std::swap(a, b);
    // b is the larger index, so checking it also bounds a.
    if (b >= ropeTiles.size() || b >= ropeTiles[a].size())
        return nullptr;
    SceneTexturedLine2d*& tile = ropeTiles[a][b];
    if (!tile)
    {
        tile = SceneTexturedLine2d::create(&getScene(), Name<SceneNode>(""));
        getSceneRoot()->addChild(tile);
        tile->setPicture(picture(ropeTilePicture));
        const boost::optional<std::pair<float, float>> from = rollCentre(a);
        const boost::optional<std::pair<float, float>> to = rollCentre(b);
        // If either roll is missing from the scene, the tile is kept without a line.
        if (from && to)
            tile->setLine(from->first, from->second, to->first, to->second, 0.0f);
        tile->setVisible(false);
        tile->setInteractive(false);
    }
    return tile;
}

SceneObject2d* FsmStates::MinigameDoveCote::findSceneNodeById(std::uint32_t id) const
{
    if (id >= DoveCoteSceneNames::count)
        return nullptr;
    return findObject(DoveCoteSceneNames::names[id]);
}

void FsmStates::MinigameDoveCote::hideDove(const AnimationSet<SceneNode>* flight) const
{
    SceneObject2d* dove = findSceneNodeById(doveId);
    if (!dove)
        return;
    // The flight's animation is taken off the dove before the dove is hidden.
    if (flight)
        removeAnimationSetSlot(dove->getAnimationSetSlots(), flight);
    dove->setVisible(false);
}

boost::optional<std::pair<float, float>> FsmStates::MinigameDoveCote::rollCentre(std::uint32_t r) const
{
    if (r >= DoveCote::maxRolls)
        return boost::none;
    const SceneObject2d* roll = findSceneNodeById(firstRollId + r);
    if (!roll)
        return boost::none;
    const Math::Vector3& at = roll->getPosition();
    // Position plus half the size: a roll at (100, 40) that is 60 by 20 has its centre at (130,
    // 50).
    return std::make_pair(at.x + roll->getWidth() * 0.5f, at.y + roll->getHeight() * 0.5f);
}

float FsmStates::MinigameDoveCote::ropeLength(const std::vector<std::uint32_t>& rolls) const
{
    float length = 0.0f;
    for (std::size_t i = 1; i < rolls.size(); ++i)
    {
        const SceneObject2d* a = rolls[i - 1] < DoveCote::maxRolls ? findSceneNodeById(firstRollId + rolls[i - 1]) : nullptr;
        const SceneObject2d* b = rolls[i] < DoveCote::maxRolls ? findSceneNodeById(firstRollId + rolls[i]) : nullptr;
        if (!a || !b)
            continue;
        const Math::Vector3& p = a->getPosition();
        const Math::Vector3& q = b->getPosition();
        // Sums the distances between roll positions, not centres. Rolls at (0, 0, 0) and (3, 4, 0)
        // add 5, and a pair with a missing roll adds nothing.
        length += std::sqrt((q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y) + (q.z - p.z) * (q.z - p.z));
    }
    return length;
}

void FsmStates::MinigameDoveCote::showHint(const char* name) const
{
    // Shown at once, whereas postHint queues the same text as an event for later.
    machine().showTextMessage(hintText(name));
}

void FsmStates::MinigameDoveCote::postHint(const char* name) const
{
    machine().postDeferredEvent(FsmEvents::ShowTextMessage(hintText(name)));
}

FsmStates::sc::result FsmStates::enterDoveCote(Location& location)
{
    return Location::enterMinigame<MinigameDoveCote>(location);
}

const NameIndexTable& FsmStates::DoveCoteStates::Control::nameTable()
{
    return DoveCoteSceneNames::table;
}

void FsmStates::DoveCoteStates::Control::postClick(std::uint32_t id)
{
    // With eight rolls, id 9 gives RollClicked(5), while id 12 lies past the rolls and becomes an
    // IdleClick. The open and closed doors of pair k both give DoorClicked(k).
    Fsm& machine = outermost_context();
    const std::size_t pairs = data.locks.size();
    // Objects beyond the configured rolls and pairs take no part.
    if (isRollId(id) && id - firstRollId < data.rollCount)
        machine.postDeferredEvent(DoveCoteEvents::RollClicked(id - firstRollId));
    else if (isLockPipeId(id) && id - firstLockPipeId < pairs)
        machine.postDeferredEvent(DoveCoteEvents::LockPipeClicked(id - firstLockPipeId));
    else if (isOpenDoorId(id) && id - firstOpenDoorId < pairs)
        machine.postDeferredEvent(DoveCoteEvents::DoorClicked(id - firstOpenDoorId));
    else if (isClosedDoorId(id) && id - firstClosedDoorId < pairs)
        machine.postDeferredEvent(DoveCoteEvents::DoorClicked(id - firstClosedDoorId));
    else if (id == birdFeederId)
        machine.postDeferredEvent(DoveCoteEvents::BirdFeederClicked());
    else
        machine.postDeferredEvent(DoveCoteEvents::IdleClick());
}

boost::optional<Name<Gamecore::Cursor>> FsmStates::DoveCoteStates::Control::cursorFor(std::uint32_t id) const
{
    const std::size_t pairs = data.locks.size();
    if (isRollId(id) && id - firstRollId < data.rollCount)
    {
        // Rolls show the interact cursor only until the rope is secured at both rings; every other
        // id gets none.
        if (!data.isRopeSecuredOnBothRings())
            return MinigameFrame::interactCursor();
    }
    else if (id == birdFeederId || (isLockPipeId(id) && id - firstLockPipeId < pairs) ||
             (isOpenDoorId(id) && id - firstOpenDoorId < pairs) ||
             (isClosedDoorId(id) && id - firstClosedDoorId < pairs))
        return MinigameFrame::interactCursor();
    return boost::none;
}

void FsmStates::DoveCoteStates::Control::onRightClick()
{
    outermost_context().postDeferredEvent(DoveCoteEvents::RightClick());
}

FsmStates::DoveCoteStates::ControlStates::Init::Init(my_context context) : my_base(context)
{
    MinigameDoveCote& top = this->context<MinigameDoveCote>();
    // Without a full load nothing is drawn and no EventContinue is posted, so the state stays in
    // Init.
    if (!top.everythingLoaded())
        return;
    const DoveCote::Minigame& record = *top.data;
    if (SceneObject2d* seeds = top.findSceneNodeById(seedsId))
        seeds->setVisible(record.doveInside);
    top.hideRopeTiles();
    // One tile per pair of neighbours on the rope; tiles from an earlier draw were hidden first.
    for (std::size_t i = 1; i < record.rope.size(); ++i)
        if (SceneTexturedLine2d* tile = top.ropeTile(record.rope[i - 1], record.rope[i]))
            tile->setVisible(true);
    for (std::uint32_t r = 0; r < record.rollCount; ++r)
        if (SceneObject2d* knot = top.findSceneNodeById(firstKnotId + r))
            knot->setVisible(std::find(record.rope.begin(), record.rope.end(), r) != record.rope.end());
    for (std::size_t k = 0; k < record.locks.size() && k < record.doorClosed.size(); ++k)
    {
        // A door's open and closed pictures swap by alpha, and the pipe shows its up picture when
        // the door is closed.
        const bool closed = record.doorClosed[k];
        const std::uint32_t door = static_cast<std::uint32_t>(k);
        if (SceneObject2d* open = top.findSceneNodeById(firstOpenDoorId + door))
            open->setAlpha(closed ? 0.0f : 1.0f);
        if (SceneObject2d* shut = top.findSceneNodeById(firstClosedDoorId + door))
            shut->setAlpha(closed ? 1.0f : 0.0f);
        if (SceneObject2d* pipe = top.findSceneNodeById(firstLockPipeId + door))
        {
            const auto& pictures = closed ? top.lockPipeUpPictures : top.lockPipeDownPictures;
            if (k < pictures.size() && pictures[k])
                pipe->setPicture(pictures[k]);
        }
    }
    // Routing waits for this posted event, so it happens after the constructor has finished.
    outermost_context().postDeferredEvent(EventContinue());
}

FsmStates::sc::result FsmStates::DoveCoteStates::ControlStates::Init::react(const EventContinue&)
{
    const DoveCote::Minigame& record = *context<MinigameDoveCote>().data;
    // A solved cote goes to Idle even with the rope secured; otherwise a secured rope goes to
    // WatchResults and a loose one to PullRope.
    if (record.solved)
        return transit<Idle>();
    if (record.isRopeSecuredOnBothRings())
        return transit<WatchResults>();
    if (!record.rope.empty())
        return transit<PullRope>();
    return transit<Idle>();
}
