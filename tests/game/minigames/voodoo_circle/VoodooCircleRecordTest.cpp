/*
 * Exercises VoodooCircle::Minigame as a record. Building it from a _config.xml served through
 * DataFiles decides whether it is loaded. Its queries follow how the circle is cleared, how items
 * are slotted and how shapes are drawn. Its save writes one flat sequence of values, which loading
 * reads back or, when they do not fit the configuration, replaces with a new game's play. The
 * helpers compose configuration text from the sample's pieces, so each case changes one part and
 * keeps the rest valid.
 */
#include "game/minigames/MinigameRecords.h"

#include "game/data/ProgressTestRig.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
namespace VoodooCircle = Gamecore::Minigames::Puzzles::VoodooCircle;

// The path under which DataFiles serves the configuration; ReadRecord maps each case's text to it.
const std::string configFile = "minigames/voodoo_circle/_config.xml";

// One spell item element; extra carries raw attributes such as on_scene or conduit, with a leading
// space.
std::string item(int index, const std::string& object, const std::string& extra = "")
{
    return "<item index=\"" + std::to_string(index) + "\" inventory_object=\"" + object + "\"" + extra + "/>";
}

// Every shape shares the same distances and stroke sizes, and only the finishing percentage
// varies; the record keeps it as a fraction, so 75 becomes 0.75.
std::string shape(int index, const std::string& percent = "75")
{
    return "<shape index=\"" + std::to_string(index) +
           "\" max_distance_from_control_point=\"12\" stop_drawing_distance_threshold=\"20\" "
           "chalk_stroke_length=\"30\" chalk_stroke_thickness=\"16\" min_percentage_to_finish=\"" +
           percent + "\"/>";
}

// The doll is the one conduit and, like the candle, starts out of the scene; the skull has no
// on_scene and so lies in the scene.
const std::string sampleItems = "<spell_items quantity=\"3\">" + item(0, "doll", " on_scene=\"0\" conduit=\"1\"") +
                                item(1, "candle", " on_scene=\"0\"") + item(2, "skull") + "</spell_items>";
// The sample's two shapes, the chalk sound resting after the given time.
std::string drawingElement(const std::string& stopSoundMs)
{
    return "<drawing num_shapes=\"2\" chalk_stroke_algorithm_enabled=\"0\" stop_sound_time_ms=\"" + stopSoundMs +
           "\">" + shape(0) + shape(1) + "</drawing>";
}
// The stop time is written in milliseconds and kept in seconds, so 250 reads back as 0.25.
const std::string sampleDrawing = drawingElement("250");

// Each argument replaces one whole section, so a case can break one section while the spell
// element and the others stay as in the sample.
std::string configuration(const std::string& garbage = "<garbage_objects quantity=\"2\"/>",
                          const std::string& items = sampleItems, const std::string& drawing = sampleDrawing)
{
    return "<config><voodoo_circle><spell name=\"voodoo_circle\"/>" + garbage + items + drawing +
           "</voodoo_circle></config>";
}

// The sample's configuration with another "stop_sound_time_ms".
std::string withStopSoundTime(const std::string& milliseconds)
{
    return configuration("<garbage_objects quantity=\"2\"/>", sampleItems, drawingElement(milliseconds));
}

std::string itemsOf(int count)
{
    std::string items = "<spell_items quantity=\"" + std::to_string(count) + "\">";
    // Only the first item is a conduit, since a configuration with none or with two is refused.
    for (int i = 0; i < count; ++i)
        items += item(i, "thing", i == 0 ? " conduit=\"1\"" : "");
    return items + "</spell_items>";
}

std::string shapesOf(int count)
{
    // Unlike the sample, these shapes turn the stroke algorithm on and give a zero stop time; the
    // cases accept both.
    std::string drawing = "<drawing num_shapes=\"" + std::to_string(count) +
                          "\" chalk_stroke_algorithm_enabled=\"1\" stop_sound_time_ms=\"0\">";
    for (int i = 0; i < count; ++i)
        drawing += shape(i);
    return drawing + "</drawing>";
}

// Two objects loaded one after the other from one archive.
void loadBoth(Serializable& first, Serializable& second, const std::string& firstXml, const std::string& secondXml)
{
    // Both objects are read from one archive in order, so the second shows whether the first
    // consumed exactly its own values.
    TiXmlDocument document;
    document.Parse(("<archive>" + firstXml + secondXml + "</archive>").c_str());
    ASSERT_FALSE(document.Error());
    SerializeArchiveXmlLoading archive(document.RootElement());
    archive % first % second;
}

// A record read from the given "_config.xml".
struct ReadRecord
{
    // files is declared before record, so the configuration is in place while the record is built;
    // the tests check loaded straight after construction.
    explicit ReadRecord(const std::string& file) : files(FileList{{configFile, file}}) {}
    DataFiles files;
    VoodooCircle::Minigame record;
};
}

TEST(VoodooCircleRecordTest, TheConfigurationGivesItemsAndShapesOrIsRefused)
{
    struct Case
    {
        const char* what;
        std::string file;
        bool loaded;
    };
    // One more than 20 garbage objects, 10 items or 20 shapes is refused. So are items or shapes
    // out of index order, fewer items than the quantity, zero shapes, a boolean written as yes, a
    // negative percentage and a missing spell. The stop time must be a finite number not below
    // zero, though a fraction or zero is fine.
    const Case cases[] = {
        {"the sample's", configuration(), true},
        {"twenty garbage objects, ten items, twenty shapes",
         configuration("<garbage_objects quantity=\"20\"/>", itemsOf(10), shapesOf(20)), true},
        {"21 garbage objects", configuration("<garbage_objects quantity=\"21\"/>"), false},
        {"11 items", configuration("<garbage_objects quantity=\"2\"/>", itemsOf(11)), false},
        {"21 shapes", configuration("<garbage_objects quantity=\"2\"/>", sampleItems, shapesOf(21)), false},
        {"two conduits",
         configuration("<garbage_objects quantity=\"2\"/>",
                       "<spell_items quantity=\"2\">" + item(0, "doll", " conduit=\"1\"") +
                           item(1, "candle", " conduit=\"1\"") + "</spell_items>"),
         false},
        {"no conduit",
         configuration("<garbage_objects quantity=\"2\"/>",
                       "<spell_items quantity=\"2\">" + item(0, "doll") + item(1, "candle") + "</spell_items>"),
         false},
        {"items out of order",
         configuration("<garbage_objects quantity=\"2\"/>",
                       "<spell_items quantity=\"2\">" + item(1, "doll", " conduit=\"1\"") + item(0, "candle") +
                           "</spell_items>"),
         false},
        {"fewer items than the quantity",
         configuration("<garbage_objects quantity=\"2\"/>",
                       "<spell_items quantity=\"3\">" + item(0, "doll", " conduit=\"1\"") + "</spell_items>"),
         false},
        {"shapes out of order",
         configuration("<garbage_objects quantity=\"2\"/>", sampleItems,
                       "<drawing num_shapes=\"2\" chalk_stroke_algorithm_enabled=\"0\" stop_sound_time_ms=\"250\">" +
                           shape(1) + shape(0) + "</drawing>"),
         false},
        {"no shapes",
         configuration("<garbage_objects quantity=\"2\"/>", sampleItems,
                       "<drawing num_shapes=\"0\" chalk_stroke_algorithm_enabled=\"0\" stop_sound_time_ms=\"250\"/>"),
         false},
        {"a boolean of another form",
         configuration("<garbage_objects quantity=\"2\"/>", sampleItems,
                       "<drawing num_shapes=\"1\" chalk_stroke_algorithm_enabled=\"yes\" stop_sound_time_ms=\"250\">" +
                           shape(0) + "</drawing>"),
         false},
        {"a negative percentage",
         configuration("<garbage_objects quantity=\"2\"/>", sampleItems,
                       "<drawing num_shapes=\"1\" chalk_stroke_algorithm_enabled=\"0\" stop_sound_time_ms=\"250\">" +
                           shape(0, "-5") + "</drawing>"),
         false},
        {"no spell", "<config><voodoo_circle><garbage_objects quantity=\"2\"/></voodoo_circle></config>", false},
        {"a stop sound time with a fraction", withStopSoundTime("250.5"), true},
        {"no stop sound time", withStopSoundTime("0"), true},
        {"a negative stop sound time", withStopSoundTime("-1"), false},
        {"an endless stop sound time", withStopSoundTime("inf"), false},
        {"a stop sound time not a number", withStopSoundTime("nan"), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ReadRecord read(c.file);
        EXPECT_EQ(c.loaded, read.record.loaded);
    }

    {
        // 250.5 milliseconds keeps its fraction: 0.2505 seconds.
        ReadRecord fraction(withStopSoundTime("250.5"));
        EXPECT_DOUBLE_EQ(0.2505, fraction.record.stopSoundTime);
    }
    ReadRecord read(configuration());
    const VoodooCircle::Minigame& record = read.record;
    ASSERT_TRUE(record.loaded);
    EXPECT_EQ(Name<Gamecore::Spell>("voodoo_circle"), record.spell);
    // One moved flag per garbage object in the quantity.
    EXPECT_EQ(2u, record.garbageMoved.size());
    ASSERT_EQ(3u, record.spellItems.size());
    EXPECT_FALSE(record.spellItems[0].onScene);
    EXPECT_FALSE(record.spellItems[1].onScene);
    EXPECT_TRUE(record.spellItems[2].onScene) << "an item without \"on_scene\" lies in the scene";
    // The conduit is found from its attribute, here on item 0.
    EXPECT_EQ(0u, *record.conduit);
    EXPECT_FALSE(record.strokeAlgorithm);
    EXPECT_DOUBLE_EQ(0.25, record.stopSoundTime);
    ASSERT_EQ(2u, record.numShapes);
    EXPECT_FLOAT_EQ(0.75f, record.shapes[1].minFraction);
    EXPECT_FLOAT_EQ(12.0f, record.shapes[1].maxDistance);
    EXPECT_FLOAT_EQ(20.0f, record.shapes[1].stopDrawingDistance);
    EXPECT_FLOAT_EQ(30.0f, record.shapes[1].strokeLength);
    EXPECT_FLOAT_EQ(16.0f, record.shapes[1].strokeThickness);
    // One visited list per shape.
    EXPECT_EQ(2u, record.visited.size());
}

TEST(VoodooCircleRecordTest, TheQueriesFollowTheClearingTheSlotsAndTheDrawing)
{
    // Two scene items (the candle and the skull) and the doll from the inventory.
    ReadRecord read(configuration("<garbage_objects quantity=\"2\"/>",
                                  "<spell_items quantity=\"3\">" + item(0, "doll", " on_scene=\"0\" conduit=\"1\"") +
                                      item(1, "candle") + item(2, "skull") + "</spell_items>"));
    VoodooCircle::Minigame& record = read.record;
    ASSERT_TRUE(record.loaded);
    // With three items the central slot is 2, and the free slots offered start at 0.
    EXPECT_EQ(2u, record.centralSlot());
    EXPECT_EQ(0u, *record.findFreeSpellSlot());
    EXPECT_FALSE(record.isCircleCleared());
    EXPECT_FALSE(record.isReadyForDrawing());

    // Garbage moved and moss taken do not yet clear the circle here.
    record.garbageMoved = {true, true};
    record.mossTaken = true;
    record.spellItems[1].state = VoodooCircle::SpellItemTaken;
    EXPECT_FALSE(record.isCircleCleared()) << "one scene item is left";
    // The doll placed counts as an item with a state.
    record.placeConduit();
    // The conduit, item 0, has gone into the central slot 2, and the lookups agree both ways: item
    // to slot and slot to item.
    EXPECT_EQ(2u, *record.getSpellItemSlotIndex(0));
    EXPECT_EQ(0u, *record.findSpellItemInSlot(2));
    EXPECT_TRUE(record.isCircleCleared());
    // Ready for drawing but not for spell items, which wait until every shape is drawn.
    EXPECT_TRUE(record.isReadyForDrawing());
    EXPECT_FALSE(record.isReadyForSpellItems());

    // placeSpellItem takes the slot, then the item: item 1 goes into slot 0, so the next free slot
    // is 1.
    record.placeSpellItem(0, 1);
    EXPECT_EQ(1u, *record.findFreeSpellSlot());
    record.placeSpellItem(1, 2);
    EXPECT_FALSE(record.findFreeSpellSlot()) << "never the central slot";
    // The count includes the conduit in the central slot, giving 3.
    EXPECT_EQ(3u, record.countPlacedSpellItems());
    EXPECT_EQ(2u, *record.findSpellItem(Name<Gamecore::InventoryObject>("skull")));
    EXPECT_FALSE(record.findSpellItem(Name<Gamecore::InventoryObject>("moss")));

    // With both shapes drawn, drawing is over and spell items may go in, until the puzzle is
    // solved.
    record.shapesDrawn = {true, true};
    EXPECT_FALSE(record.isReadyForDrawing());
    EXPECT_TRUE(record.isReadyForSpellItems());
    record.solved = true;
    EXPECT_FALSE(record.isReadyForSpellItems());
}

TEST(VoodooCircleRecordTest, TwoItemsOfOneObjectArePlacedOneAfterTheOther)
{
    ReadRecord read(configuration("<garbage_objects quantity=\"0\"/>",
                                  "<spell_items quantity=\"3\">" + item(0, "doll", " on_scene=\"0\" conduit=\"1\"") +
                                      item(1, "candle", " on_scene=\"0\"") + item(2, "candle", " on_scene=\"0\"") +
                                      "</spell_items>"));
    VoodooCircle::Minigame& record = read.record;
    ASSERT_TRUE(record.loaded);
    const Name<Gamecore::InventoryObject> candle("candle");
    // findUnplacedSpellItem skips items already placed; findSpellItem returns the first item of
    // that object whatever its state.
    EXPECT_EQ(1u, *record.findUnplacedSpellItem(candle));
    record.placeSpellItem(0, 1);
    EXPECT_EQ(2u, *record.findUnplacedSpellItem(candle)) << "the second candle";
    EXPECT_EQ(1u, *record.findSpellItem(candle)) << "the script's lookup keeps the first";
    record.placeSpellItem(1, 2);
    EXPECT_FALSE(record.findUnplacedSpellItem(candle));
    // The doll, item 0, has not been placed in this test, so it is still found.
    EXPECT_EQ(0u, *record.findUnplacedSpellItem(Name<Gamecore::InventoryObject>("doll")));
}

TEST(VoodooCircleRecordTest, SavesThePlayAndLoadsItBackUnlessItDoesNotFit)
{
    ReadRecord read(configuration());
    VoodooCircle::Minigame& record = read.record;
    record.entered = true;
    record.skipProgress = 0.5f;
    record.visited = {{3, 1}, {}};
    record.garbageMoved = {true, false};
    record.spellItems[2].state = VoodooCircle::SpellItemTaken;
    record.placeSpellItem(0, 1);
    record.mossTaken = true;
    record.shapesDrawn = {false, true};
    // The saved order is entered, solved and skipProgress, then the visited lists, each a count
    // and its indices. Next come the garbage flags with their count, each item's slot as a
    // presence flag followed by the slot, the item states as integers, mossTaken, and the drawn
    // flags with their count.
    const std::string saved = savedXml(record);
    const std::string flags = boolValue(true) + boolValue(false) + "<float value=\"0.5\" />";
    // Here the slots read none for item 0, slot 0 for item 1 and none for item 2, and the states
    // 0, 2, 1 stand for initial, placed and taken.
    const std::string rest = uintValue(2) + boolValue(true) + boolValue(false) + uintValue(3) + boolValue(false) +
                             boolValue(true) + uintValue(0) + boolValue(false) + uintValue(3) + intValue(0) +
                             intValue(2) + intValue(1) + boolValue(true) + uintValue(2) + boolValue(false) +
                             boolValue(true);
    EXPECT_EQ(nested(flags + uintValue(2) + nested(uintValue(2) + uintValue(3) + uintValue(1)) + nested(uintValue(0)) +
                     rest),
              saved);

    // Built while read's file list still stands, so this record has the sample's sizes, which the
    // saved lists must fit.
    VoodooCircle::Minigame loaded;
    loadXml(loaded, saved);
    EXPECT_TRUE(loaded.entered);
    EXPECT_EQ(record.visited, loaded.visited);
    EXPECT_EQ(record.garbageMoved, loaded.garbageMoved);
    EXPECT_EQ(0u, *loaded.spellItems[1].slot);
    EXPECT_EQ(VoodooCircle::SpellItemPlaced, loaded.spellItems[1].state);
    EXPECT_EQ(VoodooCircle::SpellItemTaken, loaded.spellItems[2].state);
    EXPECT_TRUE(loaded.mossTaken);
    EXPECT_EQ(record.shapesDrawn, loaded.shapesDrawn);

    // A third visited list for two shapes is passed over: the fields after it, and the record after
    // this one, read from their places.
    {
        VoodooCircle::Minigame three;
        Gamecore::Minigames::MinigameRecord next;
        // Three lists for two shapes: the third, holding 7 and 8, is read and dropped, and the
        // first holds only index 4 after its count of 1.
        loadBoth(three, next,
                 nested(flags + uintValue(3) + nested(uintValue(1) + uintValue(4)) + nested(uintValue(0)) +
                        nested(uintValue(2) + uintValue(7) + uintValue(8)) + rest),
                 nested(boolValue(true) + boolValue(true) + "<float value=\"0.75\" />"));
        EXPECT_EQ((std::vector<std::vector<unsigned int>>{{4}, {}}), three.visited);
        EXPECT_TRUE(three.mossTaken);
        EXPECT_EQ(record.shapesDrawn, three.shapesDrawn);
        // The next record's solved and skipProgress land right, so the dropped list took no values
        // beyond its own.
        EXPECT_TRUE(next.solved);
        EXPECT_FLOAT_EQ(0.75f, next.skipProgress);
    }

    // Each body keeps the saved layout with one change: three garbage flags where the
    // configuration has two, a state of 5, the conduit placed in slot 0 rather than the central
    // slot, or item 1 placed with no slot.
    const struct
    {
        const char* what;
        std::string body;
    } misfits[] = {
        {"a garbage list of three",
         uintValue(0) + uintValue(3) + boolValue(true) + boolValue(true) + boolValue(true) + uintValue(3) +
             boolValue(false) + boolValue(false) + boolValue(false) + uintValue(3) + intValue(1) + intValue(1) +
             intValue(1) + boolValue(true) + uintValue(2) + boolValue(true) + boolValue(true)},
        {"an item state of 5",
         uintValue(0) + uintValue(2) + boolValue(true) + boolValue(true) + uintValue(3) + boolValue(false) +
             boolValue(false) + boolValue(false) + uintValue(3) + intValue(5) + intValue(1) + intValue(1) +
             boolValue(true) + uintValue(2) + boolValue(true) + boolValue(true)},
        {"the doll in a regular slot",
         uintValue(0) + uintValue(2) + boolValue(true) + boolValue(true) + uintValue(3) + boolValue(true) +
             uintValue(0) + boolValue(false) + boolValue(false) + uintValue(3) + intValue(2) + intValue(1) +
             intValue(1) + boolValue(true) + uintValue(2) + boolValue(true) + boolValue(true)},
        {"a placed item without slot",
         uintValue(0) + uintValue(2) + boolValue(true) + boolValue(true) + uintValue(3) + boolValue(false) +
             boolValue(false) + boolValue(false) + uintValue(3) + intValue(1) + intValue(2) + intValue(1) +
             boolValue(true) + uintValue(2) + boolValue(true) + boolValue(true)},
    };
    for (const auto& misfit : misfits)
    {
        SCOPED_TRACE(misfit.what);
        VoodooCircle::Minigame other;
        // The three leading values still load; everything after them falls back to a new game's
        // play, with nothing moved, drawn, taken or placed.
        loadXml(other, nested(boolValue(true) + boolValue(true) + "<float value=\"0.25\" />" + misfit.body));
        EXPECT_TRUE(other.entered);
        EXPECT_TRUE(other.solved);
        EXPECT_FLOAT_EQ(0.25f, other.skipProgress);
        EXPECT_EQ((std::vector<bool>{false, false}), other.garbageMoved) << "a new game's play";
        EXPECT_EQ((std::vector<bool>{false, false}), other.shapesDrawn);
        EXPECT_FALSE(other.mossTaken);
        for (const VoodooCircle::SpellItem& spellItem : other.spellItems)
        {
            EXPECT_EQ(VoodooCircle::SpellItemInitial, spellItem.state);
            EXPECT_FALSE(spellItem.slot);
        }
    }
}
