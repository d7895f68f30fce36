/*
 * Reads the voodoo circle configuration into the record, keeps the player's progress in the
 * record's lists, and saves and loads that progress through the archive. loadConfig runs at
 * construction and on reload. It empties every list and refills it from the XML, throwing on a
 * wrong count or index, so the list sizes match the configuration. serialize writes the lists in a
 * fixed order. On load it reads all of them into locals and adopts them only if their sizes,
 * states and slots fit the current configuration; otherwise it calls resetProgress. The query
 * methods derive the stages of play (circle cleared, drawing, spell items) from counts over those
 * lists.
 */
#include "game/minigames/voodoo_circle/VoodooCircleRecord.h"

#include "engine/core/SerializeArchive.h"
#include "engine/core/TiXmlExt.h"
#include "game/minigames/MinigameConfig.h"
#include "game/minigames/puzzles/frame/CountSetFlags.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdint>
#include <set>

namespace Gamecore
{
namespace Minigames
{
namespace Puzzles
{
namespace VoodooCircle
{
const char* const configPath = "/minigames/voodoo_circle/_config.xml";
const char* const configRoot = "voodoo_circle";

namespace
{
// One visited list as a nested object of the archive, so that a list the configuration has no shape
// for is passed over whole.
struct IndexList : Serializable
{
    // Holds a reference, not a copy. Loading writes straight into the caller's list, so that list
    // must outlive this object.
    explicit IndexList(std::vector<unsigned int>& values) : values(values) {}

    void serialize(SerializeArchive& archive) override
    {
        unsigned int count = static_cast<unsigned int>(values.size());
        // On save this writes the real size. On load the same variable is overwritten with the
        // stored count before any value is read.
        archive % count;
        if (archive.isLoading())
        {
            // Clearing first makes the loaded list exactly the stored one rather than appending to
            // old entries.
            values.clear();
            for (unsigned int i = 0; i < count; ++i)
            {
                unsigned int value = 0;
                archive % value;
                values.push_back(value);
            }
            return;
        }
        for (unsigned int& value : values)
            archive % value;
    }

    std::vector<unsigned int>& values;
};

// Stores a count followed by one bool per flag. On load the vector is replaced by exactly the
// stored flags, so the caller can compare its size with the configuration.
void serializeFlags(SerializeArchive& archive, std::vector<bool>& flags)
{
    unsigned int count = static_cast<unsigned int>(flags.size());
    archive % count;
    if (archive.isLoading())
    {
        flags.clear();
        for (unsigned int i = 0; i < count; ++i)
        {
            bool flag = false;
            archive % flag;
            flags.push_back(flag);
        }
        return;
    }
    for (std::size_t i = 0; i < flags.size(); ++i)
    {
        // vector<bool> hands out proxies, not bool references, so each flag is copied into a real
        // bool for the archive.
        bool flag = flags[i];
        archive % flag;
    }
}
}

Minigame::Minigame()
{
    loadConfig();
}

void Minigame::reloadFile(const std::string&)
{
    loadConfig();
}

void Minigame::loadConfig()
{
    // Every list is emptied before parsing, so a reload keeps no entries from the previous
    // configuration. If a check throws part-way, the lists hold only what was read up to that
    // point.
    loaded = readMinigameConfig(configPath, configRoot, [this](const MinigameConfig& config) {
        garbageMoved.clear();
        spellItems.clear();
        conduit = boost::none;
        mossTaken = false;
        shapesDrawn.clear();
        numShapes = 0;
        visited.clear();
        shapes.clear();
        const TiXmlElement* root = config.root();

        spell = Name<Spell>(TiXmlExt::attribute<std::string>(TiXmlExt::childElement(root, "spell"), "name"));

        const unsigned int garbage =
            TiXmlExt::attribute<unsigned int>(TiXmlExt::childElement(root, "garbage_objects"), "quantity");
        // Up to maxGarbageObjects garbage objects, one per garbage scene id; more than that
        // throws.
        if (garbage > maxGarbageObjects)
            throw MinigameConfig::InvalidValue("garbage_objects", "quantity");
        garbageMoved.assign(garbage, false);

        const TiXmlElement* items = TiXmlExt::childElement(root, "spell_items");
        const unsigned int quantity = TiXmlExt::attribute<unsigned int>(items, "quantity");
        if (quantity > maxSpellItems)
            throw MinigameConfig::InvalidValue("spell_items", "quantity");
        for (const TiXmlElement* element = items->FirstChildElement("item"); element;
             element = TiXmlExt::nextSiblingElement(element))
        {
            // Items must come in index order. Each index must equal the number read so far, and
            // there may be at most quantity of them. With quantity 3, indices 0, 2 throw at the
            // second item, and a fourth item throws too.
            if (TiXmlExt::attribute<unsigned int>(element, "index") != spellItems.size() ||
                spellItems.size() >= quantity)
                throw MinigameConfig::InvalidValue("item", "index");
            SpellItem item;
            item.object = Name<InventoryObject>(TiXmlExt::attribute<std::string>(element, "inventory_object"));
            // on_scene is optional; without it the item keeps its default of true.
            if (element->Attribute("on_scene"))
                item.onScene = TiXmlExt::attribute<bool>(element, "on_scene");
            // Only one item may be the conduit. A second one throws here, and having none throws
            // after the loop.
            if (element->Attribute("conduit") && TiXmlExt::attribute<bool>(element, "conduit"))
            {
                if (conduit)
                    throw MinigameConfig::InvalidValue("item", "conduit");
                // This is the index of the item about to be pushed.
                conduit = spellItems.size();
            }
            spellItems.push_back(item);
        }
        if (spellItems.size() != quantity || !conduit)
            throw MinigameConfig::InvalidValue("spell_items", "quantity");

        const TiXmlElement* drawing = TiXmlExt::childElement(root, "drawing");
        const unsigned int count = TiXmlExt::attribute<unsigned int>(drawing, "num_shapes");
        // At least one shape is required; zero throws, as does a count above maxShapes.
        if (count == 0 || count > maxShapes)
            throw MinigameConfig::InvalidValue("drawing", "num_shapes");
        strokeAlgorithm = TiXmlExt::attribute<bool>(drawing, "chalk_stroke_algorithm_enabled");
        // The value is given in milliseconds and stored in seconds: 1500 ms becomes 1.5.
        stopSoundTime = MinigameConfig::duration(drawing, "stop_sound_time_ms", true) * 0.001;
        for (const TiXmlElement* element = drawing->FirstChildElement("shape"); element;
             element = TiXmlExt::nextSiblingElement(element))
        {
            if (TiXmlExt::attribute<unsigned int>(element, "index") != shapes.size() || shapes.size() >= count)
                throw MinigameConfig::InvalidValue("shape", "index");
            ShapeRules rules;
            rules.maxDistance = TiXmlExt::attribute<float>(element, "max_distance_from_control_point");
            rules.stopDrawingDistance = TiXmlExt::attribute<float>(element, "stop_drawing_distance_threshold");
            rules.strokeLength = TiXmlExt::attribute<float>(element, "chalk_stroke_length");
            rules.strokeThickness = TiXmlExt::attribute<float>(element, "chalk_stroke_thickness");
            // The percentage becomes a fraction: 80 gives 0.8, and 150 gives 1.5.
            rules.minFraction =
                static_cast<float>(TiXmlExt::attribute<unsigned int>(element, "min_percentage_to_finish")) * 0.01f;
            shapes.push_back(rules);
        }
        if (shapes.size() != count)
            throw MinigameConfig::InvalidValue("drawing", "num_shapes");
        // numShapes, shapesDrawn and visited are sized together to the shape count. serialize and
        // resetProgress rely on these sizes agreeing.
        numShapes = count;
        shapesDrawn.assign(count, false);
        visited.assign(count, std::vector<unsigned int>());
    });
}

// Clears values only, and keeps every list at its configured size. Each item's object and onScene
// stay as configured, as do entered, solved and skipProgress.
void Minigame::resetProgress()
{
    std::fill(garbageMoved.begin(), garbageMoved.end(), false);
    for (SpellItem& item : spellItems)
    {
        item.state = SpellItemInitial;
        item.slot = boost::none;
    }
    mossTaken = false;
    std::fill(shapesDrawn.begin(), shapesDrawn.end(), false);
    visited.assign(numShapes, std::vector<unsigned int>());
}

// Every placed item must hold a slot, and no two items may share one. The conduit may sit only in
// the central slot n - 1, and every other item only in a regular slot below it.
bool Minigame::fitsConfiguration() const
{
    const std::size_t n = spellItems.size();
    std::set<unsigned int> used;
    for (std::size_t i = 0; i < n; ++i)
    {
        const SpellItem& item = spellItems[i];
        // States come from stored ints, so out-of-range values are rejected here.
        if (item.state < SpellItemInitial || item.state > SpellItemPlaced)
            return false;
        if (item.state != SpellItemPlaced)
            continue;
        if (!item.slot || !used.insert(*item.slot).second)
            return false;
        // This parses as (conduit && i == *conduit) ? ... : .... With n = 4, the conduit must be
        // in slot 3. Any other item in slot 3 fails because 3 + 1 >= 4, while slot 2 passes.
        if (conduit && i == *conduit ? *item.slot != n - 1 : *item.slot + 1 >= n)
            return false;
    }
    return true;
}

void Minigame::serialize(SerializeArchive& archive)
{
    // These three fields come first in both directions and are always taken from the archive, even
    // when the rest is rejected.
    archive % entered % solved % skipProgress;
    if (!archive.isLoading())
    {
        unsigned int count = static_cast<unsigned int>(visited.size());
        archive % count;
        for (std::vector<unsigned int>& list : visited)
        {
            IndexList nested(list);
            archive % nested;
        }
        serializeFlags(archive, garbageMoved);
        count = static_cast<unsigned int>(spellItems.size());
        archive % count;
        for (SpellItem& item : spellItems)
        {
            // Each slot is stored as a presence flag, followed by its value only when the flag is
            // set.
            bool set = static_cast<bool>(item.slot);
            unsigned int value = item.slot.value_or(0);
            archive % set;
            if (set)
                archive % value;
        }
        // The item count is written a second time before the states, because loading reads two
        // separate counts.
        archive % count;
        for (SpellItem& item : spellItems)
        {
            int state = static_cast<int>(item.state);
            archive % state;
        }
        archive % mossTaken;
        serializeFlags(archive, shapesDrawn);
        return;
    }

    // Everything is read into locals first. The record itself changes only after the whole record
    // has been read and checked.
    unsigned int count = 0;
    archive % count;
    // The lists are sized to the configuration. With 3 shapes and 5 saved lists, lists 3 and 4 are
    // skipped; with 2 saved lists, the third stays empty. The visited count is not part of the fit
    // check below.
    std::vector<std::vector<unsigned int>> lists(numShapes);
    for (unsigned int i = 0; i < count; ++i)
    {
        if (i < numShapes)
        {
            IndexList nested(lists[i]);
            archive % nested;
        }
        else
            archive.skip();
    }
    std::vector<bool> garbage;
    serializeFlags(archive, garbage);
    // Slots and states: read whole whatever the configuration says, so the fields after them keep
    // their places.
    archive % count;
    std::vector<boost::optional<unsigned int>> slots;
    for (unsigned int i = 0; i < count; ++i)
    {
        bool set = false;
        archive % set;
        boost::optional<unsigned int> slot;
        if (set)
        {
            unsigned int value = 0;
            archive % value;
            slot = value;
        }
        slots.push_back(slot);
    }
    unsigned int stateCount = 0;
    archive % stateCount;
    std::vector<int> states;
    for (unsigned int i = 0; i < stateCount; ++i)
    {
        int state = 0;
        archive % state;
        states.push_back(state);
    }
    bool moss = false;
    archive % moss;
    std::vector<bool> drawn;
    serializeFlags(archive, drawn);

    const std::size_t n = spellItems.size();
    // Garbage, slots, states and drawn flags must match the configured sizes exactly. If any of
    // them differs, nothing is adopted.
    bool fits = garbage.size() == garbageMoved.size() && slots.size() == n && states.size() == n &&
                drawn.size() == numShapes;
    for (std::size_t i = 0; fits && i < n; ++i)
        fits = states[i] >= SpellItemInitial && states[i] <= SpellItemPlaced;
    if (fits)
    {
        garbageMoved = garbage;
        for (std::size_t i = 0; i < n; ++i)
        {
            spellItems[i].slot = slots[i];
            spellItems[i].state = static_cast<ESpellItemState>(states[i]);
        }
        mossTaken = moss;
        shapesDrawn = drawn;
        visited = lists;
        // The slots just adopted are checked again. If they fail, resetProgress below wipes what
        // was adopted.
        fits = fitsConfiguration();
    }
    // Saved with another configuration, or damaged: the play starts over; the flags stay.
    if (!fits)
        resetProgress();
}

std::size_t Minigame::countSpellItemsWithState() const
{
    // Counts items that are taken or placed.
    return static_cast<std::size_t>(std::count_if(spellItems.begin(), spellItems.end(),
                                                   [](const SpellItem& item) { return item.state != SpellItemInitial; }));
}

std::size_t Minigame::countSpellItemsOnScene() const
{
    return static_cast<std::size_t>(
        std::count_if(spellItems.begin(), spellItems.end(), [](const SpellItem& item) { return item.onScene; }));
}

std::size_t Minigame::countPlacedSpellItems() const
{
    return static_cast<std::size_t>(std::count_if(spellItems.begin(), spellItems.end(),
                                                   [](const SpellItem& item) { return item.state == SpellItemPlaced; }));
}

std::size_t Minigame::countDrawnShapes() const
{
    return countSetFlags(shapesDrawn);
}

bool Minigame::isCircleCleared() const
{
    // Only counts are compared here. With 2 items on the scene, any 2 items that are taken or
    // placed satisfy the middle condition.
    return countSetFlags(garbageMoved) == garbageMoved.size() && countSpellItemsWithState() >= countSpellItemsOnScene() &&
           mossTaken;
}

bool Minigame::isReadyForDrawing() const
{
    return isCircleCleared() && countDrawnShapes() < numShapes;
}

bool Minigame::isReadyForSpellItems() const
{
    // This does not check isCircleCleared again; it needs every shape drawn and the puzzle
    // unsolved.
    return countDrawnShapes() == numShapes && !solved;
}

boost::optional<std::size_t> Minigame::findSpellItem(const Name<InventoryObject>& object) const
{
    for (std::size_t i = 0; i < spellItems.size(); ++i)
        if (spellItems[i].object.matches(object))
            return i;
    return boost::none;
}

boost::optional<std::size_t> Minigame::findUnplacedSpellItem(const Name<InventoryObject>& object) const
{
    for (std::size_t i = 0; i < spellItems.size(); ++i)
        if (spellItems[i].state != SpellItemPlaced && spellItems[i].object.matches(object))
            return i;
    return boost::none;
}

boost::optional<unsigned int> Minigame::getSpellItemSlotIndex(std::size_t item) const
{
    if (item >= spellItems.size())
        return boost::none;
    return spellItems[item].slot;
}

unsigned int Minigame::centralSlot() const
{
    // The last index, n - 1. A successful load requires a conduit, so n is at least 1; 0 is
    // returned only when there are no items.
    return spellItems.empty() ? 0u : static_cast<unsigned int>(spellItems.size() - 1);
}

void Minigame::placeSpellItem(unsigned int slot, std::size_t item)
{
    // An out-of-range item is ignored. Whether the slot is already taken is not checked.
    if (item >= spellItems.size())
        return;
    spellItems[item].slot = slot;
    spellItems[item].state = SpellItemPlaced;
}

void Minigame::placeConduit()
{
    // Does nothing when the configuration gave no conduit.
    if (conduit)
        placeSpellItem(centralSlot(), *conduit);
}

boost::optional<std::size_t> Minigame::findSpellItemInSlot(unsigned int slot) const
{
    for (std::size_t i = 0; i < spellItems.size(); ++i)
        if (spellItems[i].state == SpellItemPlaced && spellItems[i].slot == slot)
            return i;
    return boost::none;
}

boost::optional<unsigned int> Minigame::findFreeSpellSlot() const
{
    // Tries regular slots only: with n = 4 these are 0, 1 and 2, and the central slot 3 is never
    // returned.
    for (unsigned int slot = 0; slot < centralSlot(); ++slot)
        if (!findSpellItemInSlot(slot))
            return slot;
    return boost::none;
}

bool Minigame::isControlPointVisited(std::size_t shape, unsigned int point) const
{
    // A shape with no list reads as unvisited.
    if (shape >= visited.size())
        return false;
    const std::vector<unsigned int>& list = visited[shape];
    return std::find(list.begin(), list.end(), point) != list.end();
}
}
}
}
}
