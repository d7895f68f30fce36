/*
 * Checks Gamecore::Inventory through its public calls. The constructor reads object definitions
 * from inventory/_objects.xml, so each test builds its Inventory after its DataFiles are in place.
 * Then take, remove and moveTo keep an ordered strip of carried objects, and a taken flag stays
 * set after an object is put back. Some lookups match a name whatever its instance and others need
 * the exact name. The strip and the definitions save to XML and load back, and these tests compare
 * against values built with the rig's nested, uintValue, nameValue and boolValue helpers.
 */
#include "game/data/Inventory.h"

#include "engine/core/TiXmlExt.h"

#include "ProgressTestRig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Gamecore::Inventory;
typedef Inventory::ObjectName ObjectName;

// Three definitions, each with both attributes that reading needs; the tests take them as axe,
// bell, cup and expect that order on the strip.
const char* const threeObjects = "<objects>"
                                 "<axe texture=\"pics/axe\" tooltip=\"tip/axe\"/>"
                                 "<bell texture=\"/pics/bell\" tooltip=\"tip/bell\"/>"
                                 "<cup texture=\"pics/cup\" tooltip=\"tip/cup\"/>"
                                 "</objects>";

// Carried names in strip order, so one expectation can compare a whole order.
std::vector<std::string> strip(const Inventory& inventory)
{
    std::vector<std::string> names;
    for (const auto& object : inventory.getCarried())
        names.push_back(object->name.str());
    return names;
}

struct InventoryTest : ::testing::Test
{
    DataFiles files{FileList{{"inventory/_objects.xml", threeObjects}}};
};
} // namespace

TEST_F(InventoryTest, ReadsEveryObjectOfTheFile)
{
    Inventory inventory;
    ASSERT_EQ(3u, inventory.getDefinitions().size());
    const Gamecore::InventoryObject* bell = inventory.find(ObjectName("bell"));
    ASSERT_NE(nullptr, bell);
    EXPECT_EQ("tip/bell", bell->tooltip);
    EXPECT_EQ(-1, bell->name.instance);
    EXPECT_FALSE(bell->taken);
    EXPECT_TRUE(strip(inventory).empty());
}

TEST_F(InventoryTest, MovingCountsPlacesFromTheEndOfTheStrip)
{
    struct Case
    {
        const char* name;
        int index;
        std::vector<std::string> order;
    };
    // With axe, bell, cup carried, the index counts from the end: 0 is the last place and 2 the
    // first. So cup to 2 gives cup, axe, bell, and bell to 1 leaves the order as it was. An
    // unknown name, or an index outside 0 to 2, leaves the strip unchanged.
    const Case cases[] = {
        {"cup", 2, {"cup", "axe", "bell"}},
        {"axe", 0, {"bell", "cup", "axe"}},
        {"bell", 1, {"axe", "bell", "cup"}},
        {"cup", 0, {"axe", "bell", "cup"}},
        {"bell", 2, {"bell", "axe", "cup"}},
        // Not carried, or no such place: nothing moves.
        {"dart", 0, {"axe", "bell", "cup"}},
        {"axe", 3, {"axe", "bell", "cup"}},
        {"axe", -1, {"axe", "bell", "cup"}},
    };
    for (const Case& c : cases)
    {
        Inventory inventory;
        for (const char* name : {"axe", "bell", "cup"})
            ASSERT_TRUE(inventory.take(ObjectName(name)));
        inventory.moveTo(ObjectName(c.name), c.index);
        EXPECT_EQ(c.order, strip(inventory)) << c.name << " to " << c.index;
    }
}

TEST_F(InventoryTest, TakenStaysRecordedAfterTheObjectIsPutBack)
{
    Inventory inventory;
    EXPECT_TRUE(inventory.take(ObjectName("bell")));
    EXPECT_FALSE(inventory.take(ObjectName("bell"))) << "carried already";
    EXPECT_FALSE(inventory.take(ObjectName("dart"))) << "not defined";
    EXPECT_TRUE(inventory.take(ObjectName("axe")));
    // Taking appends: bell then axe puts axe at index 1. Cup is not carried, so indexOf answers
    // the carried count, 2.
    EXPECT_EQ(1u, inventory.indexOf(ObjectName("axe")));
    EXPECT_EQ(2u, inventory.indexOf(ObjectName("cup"))) << "not carried: the carried count";

    // Putting back clears the carried state but not the taken record, and a second remove of the
    // same name fails.
    EXPECT_TRUE(inventory.remove(ObjectName("bell")));
    EXPECT_FALSE(inventory.remove(ObjectName("bell")));
    EXPECT_FALSE(inventory.isCarried(ObjectName("bell")));
    EXPECT_TRUE(inventory.wasTaken(ObjectName("bell")));
    EXPECT_TRUE(inventory.isKnownObject(ObjectName("bell")));
    EXPECT_FALSE(inventory.wasTaken(ObjectName("cup")));
    EXPECT_EQ(2u, inventory.getDefinitions().size());

    EXPECT_TRUE(inventory.take(ObjectName("bell"))) << "a put-back object can be taken again, to the end";
    EXPECT_EQ((std::vector<std::string>{"axe", "bell"}), strip(inventory));
}

TEST_F(InventoryTest, AnyInstanceFindsACarriedObjectButADefinitionOnlyByItsExactName)
{
    Inventory inventory;
    inventory.take(ObjectName("axe"));
    // A carried object matches its name whatever the instance, so axe with instance 3 finds the
    // carried axe. A definition that is not carried needs the exact name, so bell with instance 3
    // is unknown and cannot be taken.
    const ObjectName axe3 = ObjectName("axe").withInstance(3);
    const ObjectName bell3 = ObjectName("bell").withInstance(3);

    EXPECT_EQ(inventory.getCarried()[0].get(), inventory.find(axe3));
    EXPECT_TRUE(inventory.isCarried(axe3));
    EXPECT_TRUE(inventory.wasTaken(axe3));
    EXPECT_EQ(0u, inventory.indexOf(axe3));

    EXPECT_EQ(nullptr, inventory.find(bell3));
    EXPECT_FALSE(inventory.isKnownObject(bell3));
    EXPECT_FALSE(inventory.take(bell3));
    EXPECT_NE(nullptr, inventory.find(ObjectName("bell")));
}

TEST(InventoryFileTest, ALaterChildWithTheSameTagReplacesTheEarlierOne)
{
    // Two children share the tag axe; one definition remains, with the later tooltip.
    DataFiles files(FileList{{"inventory/_objects.xml", "<any><axe texture=\"a\" tooltip=\"first\"/>"
                                                "<axe texture=\"a\" tooltip=\"second\"/></any>"}});
    Inventory inventory;
    ASSERT_EQ(1u, inventory.getDefinitions().size());
    EXPECT_EQ("second", inventory.find(ObjectName("axe"))->tooltip);
}

TEST(InventoryFileTest, AnObjectWithoutPictureOrTooltipStopsTheReading)
{
    // Each file leaves out one of the two required attributes, and the constructor throws
    // AttributeException.
    for (const char* file : {"<o><axe tooltip=\"t\"/></o>", "<o><axe texture=\"a\"/></o>"})
    {
        DataFiles files(FileList{{"inventory/_objects.xml", file}});
        EXPECT_THROW(Inventory(), TiXmlExt::AttributeException) << file;
    }
}

TEST(InventoryFileTest, AMissingOrBrokenFileGivesAnEmptyInventory)
{
    // An empty file, an unterminated element and text that is not XML all give no definitions,
    // without throwing; so does having no objects file at all.
    for (const char* file : {"", "<o><axe texture=\"a\"", "no xml"})
    {
        DataFiles files(FileList{{"inventory/_objects.xml", file}});
        Inventory inventory;
        EXPECT_TRUE(inventory.getDefinitions().empty()) << file;
        EXPECT_FALSE(inventory.take(ObjectName("axe")));
        EXPECT_EQ(nullptr, inventory.find(ObjectName("axe")));
    }
    DataFiles none(FileList{{"other.xml", "<o/>"}});
    EXPECT_TRUE(Inventory().getDefinitions().empty());
}

TEST(InventoryArchiveTest, SavesTheStripThenTheDefinitionsWithTheirTakenFlags)
{
    // Interned here first, so the definitions are saved in this order.
    for (const char* text : {"inv_xml_axe", "inv_xml_bell", "inv_xml_cup"})
        (void)ObjectName(std::string(text));
    // The file lists the objects in reverse, so the saved order of the definitions follows the
    // interning above and not the file.
    DataFiles files(FileList{{"inventory/_objects.xml", "<o><inv_xml_cup texture=\"c\" tooltip=\"c\"/>"
                                                "<inv_xml_bell texture=\"b\" tooltip=\"b\"/>"
                                                "<inv_xml_axe texture=\"a\" tooltip=\"a\"/></o>"}});
    Inventory inventory;
    inventory.take(ObjectName("inv_xml_cup"));
    inventory.take(ObjectName("inv_xml_axe"));
    inventory.take(ObjectName("inv_xml_bell"));
    inventory.remove(ObjectName("inv_xml_axe"));

    // Saved form: the carried count 2 with cup and bell in strip order, then one definition, axe,
    // with its taken flag set. Loading that back rebuilds the strip and the flag and saves to the
    // same text.
    const std::string saved = savedXml(inventory);
    EXPECT_EQ(nested(uintValue(2) + nameValue("inv_xml_cup") + nameValue("inv_xml_bell") + uintValue(1) +
                     nameValue("inv_xml_axe") + boolValue(true)),
        saved);

    Inventory loaded;
    loadXml(loaded, saved);
    EXPECT_EQ((std::vector<std::string>{"inv_xml_cup", "inv_xml_bell"}), strip(loaded));
    EXPECT_TRUE(loaded.wasTaken(ObjectName("inv_xml_axe")));
    EXPECT_FALSE(loaded.isCarried(ObjectName("inv_xml_axe")));
    EXPECT_EQ(saved, savedXml(loaded));
}

TEST_F(InventoryTest, LoadingSkipsSavedNamesTheFileNoLongerHas)
{
    Inventory inventory;
    // The file has no gone and no lost: the strip keeps cup and axe in their saved order, lost is
    // dropped, and bell's taken flag comes back.
    loadXml(inventory, nested(uintValue(3) + nameValue("cup") + nameValue("gone") + nameValue("axe") + uintValue(2) +
                              nameValue("bell") + boolValue(true) + nameValue("lost") + boolValue(true)));
    EXPECT_EQ((std::vector<std::string>{"cup", "axe"}), strip(inventory));
    EXPECT_TRUE(inventory.wasTaken(ObjectName("bell")));
    EXPECT_FALSE(inventory.isKnownObject(ObjectName("gone")));
    EXPECT_FALSE(inventory.isKnownObject(ObjectName("lost")));
}

TEST_F(InventoryTest, ACountBeyondTheSavedValuesFailsInsteadOfReadingOn)
{
    Inventory inventory;
    // The count asks for four billion names but only one follows, so loading throws
    // TiXmlExt::Exception.
    EXPECT_THROW(loadXml(inventory, nested(uintValue(4000000000u) + nameValue("cup"))), TiXmlExt::Exception);
}
