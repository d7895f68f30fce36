/*
 * Runs the voodoo circle puzzle's scene. The top state adds the layout's chalk patches and checks
 * that every object the record's counts need exists. It then reads each shape's control points,
 * which repaintShapes and paintPoint turn opaque on the patch grids. Scene objects are reached
 * through one fixed table of names, so an id is an index into sceneNames(), shared by objectById,
 * the Control's name table and its click dispatch. Init shows the record's progress on the scene,
 * then moves to Idle or, when every spell item is placed on an unsolved circle, plays the doll,
 * fade and Finish sequence.
 */
#include "game/minigames/voodoo_circle/MinigameVoodooCircle.h"

#include "game/minigames/voodoo_circle/Drawing.h"
#include "game/minigames/voodoo_circle/Idle.h"
#include "game/minigames/voodoo_circle/ShapeFile.h"
#include "game/minigames/voodoo_circle/VoodooCircleEntry.h"
#include "game/minigames/voodoo_circle/VoodooCircleIds.h"

#include "engine/anim/AnimationSet.h"
#include "engine/anim/AnimationSetBuilders.h"
#include "engine/core/FileRead.h"
#include "engine/core/TiXmlExt.h"
#include "engine/particles/ParticleServices.h"
#include "engine/scene/AnimationFx.h"
#include "engine/scene/ParticlesStartStopFx.h"
#include "engine/scene/ParticlesStopFx.h"
#include "engine/scene/SceneGame.h"
#include "engine/scene/SceneObject2d.h"
#include "engine/scene/SceneObjectLayout.h"
#include "engine/scene/ScenePatch2d.h"
#include "game/data/GameData.h"
#include "game/data/Inventory.h"
#include "game/data/Spell.h"
#include "game/data/SpellBook.h"
#include "game/screens/HudEvents.h"

#include <tinyxml.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Storage behind MinigameVoodooCircle::returnTarget, which is bound to it as a reference.
FsmStates::MinigameReturnTarget target;

namespace VoodooCircle = Gamecore::Minigames::Puzzles::VoodooCircle;

using namespace FsmStates::VoodooCircleIds;

// Fills count consecutive entries from index first with format applied to 1..count, so each run's
// first name ends in 01, e.g. obj_01 at index 2.
void addNumbered(std::array<Name<SceneNode>, tableSize>& keys, std::size_t first, const char* format, unsigned count)
{
    for (unsigned i = 0; i < count; ++i)
    {
        char name[40];
        // snprintf cuts a longer result instead of writing past the 40 bytes; the longest pattern
        // here, spell_item_NN_placed, needs 21 with its terminator.
        std::snprintf(name, sizeof(name), format, i + 1);
        keys[first + i] = Name<SceneNode>(name);
    }
}

// "exit" 0, "moss" 1, "obj_01".."obj_20" 2-21, their "_moved" objects 22-41, "spell_item_01".."_10"
// 42-51, their "_placed" objects 52-61, "spell_item_slot_central" 62, "spell_item_slot_01".."_10"
// 63-72, "shape_01".."shape_20" 73-92, then the four effects and the fader 93-97.
const std::array<Name<SceneNode>, tableSize>& sceneNames()
{
    // Built once by the lambda on the first call; every later call returns the same array, so the
    // ids stay fixed for the run.
    static const std::array<Name<SceneNode>, tableSize> names = [] {
        std::array<Name<SceneNode>, tableSize> keys;
        keys[0] = Name<SceneNode>("exit");
        keys[1] = Name<SceneNode>("moss");
        addNumbered(keys, 2, "obj_%02u", 20);
        addNumbered(keys, 22, "obj_%02u_moved", 20);
        addNumbered(keys, 42, "spell_item_%02u", 10);
        addNumbered(keys, 52, "spell_item_%02u_placed", 10);
        keys[62] = Name<SceneNode>("spell_item_slot_central");
        addNumbered(keys, 63, "spell_item_slot_%02u", 10);
        addNumbered(keys, firstShapeId, "shape_%02u", 20);
        keys[93] = Name<SceneNode>("fx_voodoo_circle_ambient");
        keys[flashId] = Name<SceneNode>("fx_voodoo_circle_flash");
        keys[95] = Name<SceneNode>("fx_spirits");
        keys[96] = Name<SceneNode>("fx_doll");
        keys[97] = Name<SceneNode>("fader");
        return keys;
    }();
    return names;
}

// Truncated toward zero; none for a value no int holds.
boost::optional<int> truncated(double value)
{
    // The negated test also rejects NaN, which fails both comparisons; the lower bound is strict,
    // so -2147483648.0 itself gives none.
    if (!(value > -2147483648.0 && value < 2147483648.0))
        return boost::none;
    return static_cast<int>(value);
}
}

FsmStates::MinigameReturnTarget& FsmStates::MinigameVoodooCircle::returnTarget = target;

const FsmStates::MinigameSettings FsmStates::MinigameVoodooCircle::settings = {"scene_pz14", "voodoo_circle",
                                                                               VoodooCircle::configRoot, "????"};
const char* const FsmStates::MinigameVoodooCircle::shapePathFormat = "/minigames/voodoo_circle/shapes/%02u.xml";
const char* const FsmStates::MinigameVoodooCircle::flashSound = "sound/sfx/mg/mg_glow";

// Null before game data exists; otherwise whatever record pointer the game data holds.
FsmStates::MinigameVoodooCircle::Record* FsmStates::MinigameVoodooCircle::findRecord()
{
    return gameData ? gameData->voodooCircle.get() : nullptr;
}

FsmStates::MinigameVoodooCircle::MinigameVoodooCircle(my_context context) : MinigameTopState(context, settings)
{
    enter();
}

void FsmStates::MinigameVoodooCircle::prepareScene()
{
    // Init sets busy while it rebuilds the scene and exit clears it; a prepared scene starts with
    // it false.
    busy = false;
    // The flash bursts only when the circle is drawn.
    if (SceneObject2d* flash = findObject(sceneNames()[flashId]))
        enableParticleEmitters(flash, false);
    // A layout whose patches fail or which lacks an object the counts need counts as not loaded,
    // so Init stays waiting. readPatches runs first because hasEveryObject looks for the shape
    // patches it adds.
    if (layoutLoaded && (!readPatches() || !hasEveryObject()))
        layoutLoaded = false;
    // Runs after the check so that controlPoints stays empty when the layout was rejected.
    loadShapes();
}

bool FsmStates::MinigameVoodooCircle::readPatches()
{
    SceneNode* root = getSceneRoot();
    if (!root)
        return false;
    try
    {
        // Only the patch elements under objects are taken from the layout text; a missing file, a
        // parse error or a thrown exception all give false.
        const std::unique_ptr<char[]> text = readFileText(layoutPath());
        if (!text)
            return false;
        TiXmlDocument document;
        if (!TiXmlExt::parse(document, text.get(), TIXML_ENCODING_UTF8))
            return false;
        const TiXmlElement* objects = document.FirstChildElement("objects");
        if (!objects)
            return false;
        for (const TiXmlElement* element = objects->FirstChildElement("patch"); element;
             element = element->NextSiblingElement("patch"))
        {
            ScenePatch2d* patch = createScenePatch2dFromLayout(element, &getScene());
            patch->setName(patch->getName().withInstance(-1));
            root->addChild(patch);
        }
        // A zero-length update once all patches are in, so the scene has taken them in before the
        // checks that follow.
        getScene().update(0.0);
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

bool FsmStates::MinigameVoodooCircle::hasEveryObject() const
{
    // Without the configuration the counts are unknown; Init waits then anyway.
    if (!data->loaded)
        return true;
    // Larger counts would build ids past each run of the name table; the garbage run holds 20
    // names, so a 21st object would ask for index 22, the first _moved name.
    if (data->garbageMoved.size() > VoodooCircle::maxGarbageObjects ||
        data->spellItems.size() > VoodooCircle::maxSpellItems || data->numShapes > VoodooCircle::maxShapes)
        return false;
    // Objects every configuration needs, whatever its counts; exit is not among them.
    std::vector<std::uint32_t> ids = {mossId, centralSlotId, ambientId, flashId, spiritsId, dollId, faderId};
    for (std::uint32_t i = 0; i < data->garbageMoved.size(); ++i)
    {
        ids.push_back(firstGarbageId + i);
        ids.push_back(firstMovedGarbageId + i);
    }
    for (std::uint32_t i = 0; i < data->spellItems.size(); ++i)
    {
        // Items that come from the inventory have no lying object, but every item needs its placed
        // object.
        if (data->spellItems[i].onScene)
            ids.push_back(firstSpellItemId + i);
        ids.push_back(firstPlacedItemId + i);
    }
    // One regular slot for each index below centralSlot().
    for (std::uint32_t s = 0; s < data->centralSlot(); ++s)
        ids.push_back(firstSlotId + s);
    for (std::uint32_t id : ids)
        if (!objectById(id))
            return false;
    // Shape patches are nodes found through shapePatch, checked after the object ids.
    for (std::size_t c = 0; c < data->numShapes; ++c)
        if (!shapePatch(c))
            return false;
    return true;
}

SceneObject2d* FsmStates::MinigameVoodooCircle::objectById(std::uint32_t id) const
{
    // Ids at or past tableSize give null instead of reading past the names.
    return id < tableSize ? findObject(sceneNames()[id]) : nullptr;
}

const Name<Gamecore::InventoryObject>& FsmStates::MinigameVoodooCircle::moss()
{
    static const Name<Gamecore::InventoryObject> name("moss");
    return name;
}

bool FsmStates::MinigameVoodooCircle::isSkipOffered() const
{
    // Any missing book, inventory, record, configuration or layout means no skip.
    if (!gameData || !gameData->spellBook || !gameData->inventory)
        return false;
    if (!data->loaded || !configLoaded || !layoutLoaded)
        return false;
    const Gamecore::Spell* page = gameData->spellBook->findSpell(data->spell);
    if (!page || !page->enabled)
        return false;
    // An item lying on the scene needs no taking; any other must have been taken, whether or not
    // it is carried now.
    for (const VoodooCircle::SpellItem& item : data->spellItems)
        if (!item.onScene && !gameData->inventory->wasTaken(item.object))
            return false;
    return true;
}

bool FsmStates::MinigameVoodooCircle::cheatSolve()
{
    if (data->solved)
        return false;
    Fsm& fsm = machine();
    // Without a loaded record or an inventory, the record is left as it is and only the restart
    // below happens, still returning true.
    if (data->loaded && gameData && gameData->inventory)
    {
        const Gamecore::Inventory& inventory = *gameData->inventory;
        std::fill(data->garbageMoved.begin(), data->garbageMoved.end(), true);
        for (std::size_t i = 0; i < data->spellItems.size(); ++i)
        {
            VoodooCircle::SpellItem& item = data->spellItems[i];
            // An item never taken is added before the carried check, so it goes through the same
            // removal as one the player held.
            if (!inventory.wasTaken(item.object))
                fsm.addInventoryObject(item.object, false);
            if (inventory.isCarried(item.object))
                fsm.removeInventoryObject(item.object);
            if (item.state == VoodooCircle::SpellItemPlaced)
                continue;
            // The conduit goes to the central slot; any other takes a free slot, and stays
            // unplaced when findFreeSpellSlot finds none.
            if (data->conduit == i)
                data->placeConduit();
            else if (const boost::optional<unsigned int> slot = data->findFreeSpellSlot())
                data->placeSpellItem(*slot, i);
        }
        // Moss gets the same treatment as the items: it is added if never taken; carried chalk is
        // then removed.
        data->mossTaken = true;
        if (!inventory.wasTaken(moss()))
            fsm.addInventoryObject(moss(), false);
        if (inventory.isCarried(VoodooCircleStates::ControlStates::Drawing::chalk()))
            fsm.removeInventoryObject(VoodooCircleStates::ControlStates::Drawing::chalk());
        // Every shape is marked drawn, so Init repaints all of their points.
        std::fill(data->shapesDrawn.begin(), data->shapesDrawn.end(), true);
    }
    // Reinit restarts Control; its Init sees every item placed on an unsolved circle and plays the
    // final effect.
    fsm.postDeferredEvent(VoodooCircleEvents::Reinit());
    return true;
}

FsmStates::sc::result FsmStates::MinigameVoodooCircle::react(const VoodooCircleEvents::Finish&)
{
    // Marked solved before the exit is queued, so an Init entered afterwards skips the final
    // effect and leaves the ambient off.
    data->solved = true;
    machine().postDeferredEvent(FsmEvents::ExitMinigame());
    runFinishScript();
    // An exit reason already present is kept; only an unset one becomes 0.
    if (!exitReason)
        exitReason = 0;
    return discard_event();
}

void FsmStates::MinigameVoodooCircle::loadShapes()
{
    // Cleared first, so a rejected layout or an unloaded record leaves no points from an earlier
    // load.
    controlPoints.clear();
    if (!layoutLoaded || !data->loaded)
        return;
    // Sized before reading, so on an early return the failed shape and those after it keep empty
    // lists while earlier ones keep their points.
    controlPoints.resize(data->numShapes);
    for (std::size_t c = 0; c < data->numShapes; ++c)
    {
        const ScenePatch2d* patch = shapePatch(c);
        if (!patch)
            return;
        char path[64];
        // Shape files are numbered from 1: shape 0 reads .../shapes/01.xml.
        std::snprintf(path, sizeof(path), shapePathFormat, static_cast<unsigned>(c + 1));
        // The patch position is added to each point, so points land in scene pixels.
        if (!VoodooCircle::readShapeFile(path, patch->getPosition().x, patch->getPosition().y, controlPoints[c]))
            return;
    }
}

void FsmStates::MinigameVoodooCircle::playCircleFlash()
{
    if (SceneObject2d* flash = findObject(sceneNames()[flashId]))
    {
        // The burst's end disables the node: a later flash enables it again.
        flash->setEnabled(true);
        new ParticlesStartStopFx(flash, true);
    }
    playSound(flashSound);
}

ScenePatch2d* FsmStates::MinigameVoodooCircle::shapePatch(std::size_t c) const
{
    // Indices past the shape run would reach the effect names that follow it at 93.
    if (c >= VoodooCircle::maxShapes)
        return nullptr;
    // Null as well when a node of that name exists but is not a patch.
    return dynamic_cast<ScenePatch2d*>(findNode(sceneNames()[firstShapeId + c]));
}

void FsmStates::MinigameVoodooCircle::paintPoint(std::size_t c, const Point& point, bool block)
{
    ScenePatch2d* patch = shapePatch(c);
    if (!patch || patch->vertexAlpha.empty())
        return;
    const float width = patch->getWidth();
    const float height = patch->getHeight();
    if (!(width > 0.0f) || !(height > 0.0f))
        return;
    // Cell sizes come from the segment counts; a point's vertex is its offset from the patch
    // divided by the cell size, truncated.
    const float cellWidth = width / static_cast<float>(patch->getSegmentsX());
    const float cellHeight = height / static_cast<float>(patch->getSegmentsY());
    if (!(cellWidth > 0.0f) || !(cellHeight > 0.0f))
        return;
    const boost::optional<int> ox = truncated(patch->getPosition().x);
    const boost::optional<int> oy = truncated(patch->getPosition().y);
    // Truncation would put a point less than a cell left of or above the patch on its first column or row.
    if (!ox || !oy || point.first < *ox || point.second < *oy)
        return;
    // E.g. a patch at x 100.7, width 200 and 10 segments gives cells 20 wide and origin 100; point
    // x 145 gives (145 - 100) / 20 = 2.25, column 2.
    const boost::optional<int> vx = truncated((static_cast<float>(point.first) - static_cast<float>(*ox)) / cellWidth);
    const boost::optional<int> vy = truncated((static_cast<float>(point.second) - static_cast<float>(*oy)) / cellHeight);
    if (!vx || !vy)
        return;
    const int reach = block ? 1 : 0;
    const int columns = static_cast<int>(patch->vertexAlpha.size());
    bool changed = false;
    // vertexAlpha is indexed by column, then row. With reach 1 and column 2, columns 1 to 3 are
    // painted. Indices off either edge, e.g. column -1 for a point on column 0, are skipped, and
    // each column's own length bounds its rows.
    for (int i = *vx - reach; i <= *vx + reach; ++i)
    {
        if (i < 0 || i >= columns)
            continue;
        std::vector<float>& column = patch->vertexAlpha[static_cast<std::size_t>(i)];
        for (int j = *vy - reach; j <= *vy + reach; ++j)
        {
            if (j < 0 || j >= static_cast<int>(column.size()))
                continue;
            float& alpha = column[static_cast<std::size_t>(j)];
            if (alpha != 1.0f)
            {
                alpha = 1.0f;
                changed = true;
            }
        }
    }
    // A rebuild is requested only when some vertex actually changed, so repainting already opaque
    // points requests none.
    if (changed)
        patch->requestRebuild();
}

void FsmStates::MinigameVoodooCircle::repaintShapes()
{
    for (std::size_t c = 0; c < controlPoints.size(); ++c)
    {
        const std::vector<Point>& points = controlPoints[c];
        // Shapes beyond the record's drawn or visited lists are not painted.
        if (c < data->shapesDrawn.size() && data->shapesDrawn[c])
        {
            for (const Point& point : points)
                paintPoint(c, point, true);
        }
        else if (c < data->visited.size())
        {
            // visited holds point indices, not coordinates; indices past the shape's point list
            // are ignored.
            for (unsigned int index : data->visited[c])
                if (index < points.size())
                    paintPoint(c, points[index], true);
        }
    }
}

FsmStates::sc::result FsmStates::enterVoodooCircle(Location& location)
{
    return Location::enterMinigame<MinigameVoodooCircle>(location);
}

const NameIndexTable& FsmStates::VoodooCircleStates::Control::nameTable()
{
    // Built once from sceneNames, so the index a name maps to is the id used throughout this file.
    static const NameIndexTable table(sceneNames().data(), sceneNames().size());
    return table;
}

void FsmStates::VoodooCircleStates::Control::postClick(std::uint32_t id)
{
    Fsm& machine = outermost_context();
    // Ids become indices within their run, e.g. id 5, with the garbage run starting at 2 as in the
    // name table, becomes GarbageObjectClicked(3).
    if (id == mossId)
        machine.postDeferredEvent(VoodooCircleEvents::MossClicked());
    else if (isGarbageId(id))
        machine.postDeferredEvent(VoodooCircleEvents::GarbageObjectClicked(id - firstGarbageId));
    else if (isSpellItemId(id))
        machine.postDeferredEvent(VoodooCircleEvents::SpellItemClicked(id - firstSpellItemId));
    else if (id == centralSlotId)
        machine.postDeferredEvent(VoodooCircleEvents::ConduitSlotClicked());
    else if (isSlotId(id))
        machine.postDeferredEvent(VoodooCircleEvents::SpellSlotClicked(id - firstSlotId));
    else
        machine.postDeferredEvent(VoodooCircleEvents::IdleClick());
}

boost::optional<Name<Gamecore::Cursor>> FsmStates::VoodooCircleStates::Control::cursorFor(std::uint32_t id) const
{
    // The same ids that postClick turns into circle events get the interact cursor; all others get
    // none here.
    if (id == mossId || isGarbageId(id) || isSpellItemId(id) || id == centralSlotId || isSlotId(id))
        return MinigameFrame::interactCursor();
    return boost::none;
}

const char* const FsmStates::VoodooCircleStates::ControlStates::Init::dollAnimation = "minigames/voodoo_circle/doll";
const char* const FsmStates::VoodooCircleStates::ControlStates::Init::finalSounds[3] = {
    "sound/sfx/sfx_m_spirit_whining2", "sound/sfx/sfx_rays_appear", "sound/sfx/sfx_f_spirit_whining1"};
const double FsmStates::VoodooCircleStates::ControlStates::Init::fadeSeconds = 3.0;

FsmStates::VoodooCircleStates::ControlStates::Init::Init(my_context context)
    : my_base(context), top(this->context<MinigameVoodooCircle>()), data(*top.data)
{
    // Without the record, the configuration or a valid layout, nothing is shown and no
    // EventContinue is posted, so Init remains the current state.
    if (!data.loaded || !top.configLoaded || !top.layoutLoaded)
        return;
    // Cleared again in exit, whichever way Init is left.
    top.busy = true;
    showGarbage();
    showSpellItems();
    if (SceneObject2d* moss = top.objectById(mossId))
        moss->setVisible(!data.mossTaken);
    top.repaintShapes();
    updateAmbient();
    // With no spell items configured, the placed count 0 equals the size, so an unsolved circle
    // goes straight to the final effect.
    if (!data.solved && data.countPlacedSpellItems() == data.spellItems.size())
        startFinalEffect();
    else
        outermost_context().postDeferredEvent(EventContinue());
}

void FsmStates::VoodooCircleStates::ControlStates::Init::exit()
{
    top.busy = false;
}

FsmStates::sc::result FsmStates::VoodooCircleStates::ControlStates::Init::react(const EventContinue&)
{
    return transit<Idle>();
}

void FsmStates::VoodooCircleStates::ControlStates::Init::showGarbage()
{
    for (std::uint32_t i = 0; i < data.garbageMoved.size(); ++i)
    {
        if (SceneObject2d* object = top.objectById(firstGarbageId + i))
            object->setVisible(!data.garbageMoved[i]);
        if (SceneObject2d* moved = top.objectById(firstMovedGarbageId + i))
            moved->setVisible(data.garbageMoved[i]);
    }
}

void FsmStates::VoodooCircleStates::ControlStates::Init::showSpellItems()
{
    for (std::uint32_t i = 0; i < data.spellItems.size(); ++i)
    {
        const VoodooCircle::SpellItem& item = data.spellItems[i];
        // A lying item stays visible only while it is still in its initial state.
        if (item.onScene)
            if (SceneObject2d* object = top.objectById(firstSpellItemId + i))
                object->setVisible(item.state == VoodooCircle::SpellItemInitial);
        SceneObject2d* placed = top.objectById(firstPlacedItemId + i);
        if (!placed)
            continue;
        const bool isPlaced = item.state == VoodooCircle::SpellItemPlaced;
        placed->setVisible(isPlaced);
        // The conduit's placed object and an item without a recorded slot keep their layout
        // position; the others are centred on their slot.
        if (!isPlaced || (data.conduit && *data.conduit == i) || !item.slot)
            continue;
        if (const SceneObject2d* slot = top.objectById(firstSlotId + *item.slot))
        {
            const Math::Vector3& at = slot->getPosition();
            // The centre of the slot's box, keeping the slot's z; e.g. a slot at (300, 200) of 40
            // x 60 puts the item at (320, 230).
            placed->setPosition(Math::Vector3(at.x + slot->getWidth() * 0.5f, at.y + slot->getHeight() * 0.5f, at.z));
            placed->setTransformDirty();
        }
    }
}

void FsmStates::VoodooCircleStates::ControlStates::Init::updateAmbient()
{
    // The ambient runs only on a fully drawn, unsolved circle; with zero shapes configured, the
    // counts match at once.
    if (SceneObject2d* ambient = top.objectById(ambientId))
        ambient->setEnabled(data.countDrawnShapes() == data.numShapes && !data.solved);
}

void FsmStates::VoodooCircleStates::ControlStates::Init::startFinalEffect()
{
    Fsm& machine = outermost_context();
    machine.postDeferredEvent(HudEvents::DeactivateSkipPuzzleHud());
    // The conduit's placed object is hidden while the doll appears.
    if (data.conduit)
        if (SceneObject2d* placed = top.objectById(firstPlacedItemId + static_cast<std::uint32_t>(*data.conduit)))
            placed->setVisible(false);
    if (SceneObject2d* spirits = top.objectById(spiritsId))
        spirits->setEnabled(true);
    if (SceneObject2d* doll = top.objectById(dollId))
    {
        doll->setVisible(true);
        // This state is the callback, so the end of the doll's animation reaches finished().
        new AnimationFx(doll, this);
    }
    for (const char* sound : finalSounds)
        top.playSound(sound);
}

void FsmStates::VoodooCircleStates::ControlStates::Init::finished(AnimationFx*)
{
    // finished runs in two phases. After the doll's animation, with fading false, it stops the
    // spirits, starts the fade and returns. After the fade, it finishes the puzzle.
    if (!fading)
    {
        if (SceneObject2d* spirits = top.objectById(spiritsId))
            new ParticlesStopFx(spirits, true);
        fading = true;
        // A fade-in of fadeSeconds, 3 seconds, played on the fader node.
        boost::intrusive_ptr<AnimationSet<SceneNode>> fade(new AnimationSet<SceneNode>("fade"));
        addFadeInTrack(*fade, fadeSeconds, true, 0.0f, 0.0);
        if (SceneObject2d* fader = top.objectById(faderId))
            new AnimationFx(fade, fader, this);
        return;
    }
    Fsm& machine = outermost_context();
    // Finish is processed at once, unlike the deferred posts, so the record is solved before the
    // posted EventContinue takes Init to Idle.
    machine.processEvent(VoodooCircleEvents::Finish());
    machine.postDeferredEvent(EventContinue());
}
