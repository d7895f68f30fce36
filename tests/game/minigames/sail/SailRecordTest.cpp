#include "game/minigames/MinigameRecords.h"
#include "game/minigames/sail/DotOfDifferences2d.h"

#include "engine/core/SerializeArchive.h"
#include "game/data/ProgressTestRig.h"
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
namespace Sail = Gamecore::Minigames::Puzzles::Sail;
typedef Name<Gamecore::InventoryObject> ObjectName;

const std::string threshold = "<final_position_threshold value=\"20\"/>";
const std::string cloth = "<inventory_objects><cloth_a transforms_into_ingame=\"piece_a1;piece_a2\"/>"
                          "<cloth_b transforms_into_ingame=\"piece_b\"/></inventory_objects>";
const std::string threePieces = "<ingame_objects>"
                                "<piece_a1><final_position x=\"352\" y=\"160\"/></piece_a1>"
                                "<piece_a2><final_position x=\"512\" y=\"160\"/></piece_a2>"
                                "<piece_b><final_position x=\"352\" y=\"280\"/></piece_b>"
                                "</ingame_objects>";

std::string configuration(const std::string& inside)
{
    return "<config><sail>" + inside + "</sail></config>";
}

// A record read from the given "config.xml", the generator seeded first.
struct ReadRecord
{
    explicit ReadRecord(const std::string& file) : files({{"minigames/sail/config.xml", file}}), seeded(1) {}
    DataFiles files;
    struct Seeded
    {
        explicit Seeded(unsigned seed) { Random::srand(seed); }
    } seeded;
    Sail::Minigame record;
};

std::vector<std::string> namesOf(const Sail::Minigame& record)
{
    std::vector<std::string> names;
    for (const Sail::IngameObject& piece : record.pieces)
        names.push_back(piece.name);
    return names;
}

// The record and a value behind it in one archive element, as the game data saves the records in a row.
struct RecordAndNext : Serializable
{
    explicit RecordAndNext(Sail::Minigame& record) : record(record) {}
    void serialize(SerializeArchive& archive) override { archive % record % next; }
    Sail::Minigame& record;
    unsigned int next = 0;
};

TEST(SailRecordTest, TheConfigurationGivesThePiecesAndTheirClothOrIsRefusedKeepingWhatWasRead)
{
    struct Case
    {
        const char* what;
        std::string file;
        bool loaded;
        std::size_t inventoryObjects;
        std::size_t pieces;
    };
    const Case cases[] = {
        {"the sample's", configuration(threshold + cloth + threePieces), true, 2, 3},
        {"no pieces at all", configuration(threshold + cloth + "<ingame_objects/>"), true, 2, 0},
        {"no threshold", configuration(cloth + threePieces), false, 0, 0},
        {"a threshold that is no number",
         configuration("<final_position_threshold value=\"far\"/>" + cloth + threePieces), false, 0, 0},
        {"no inventory objects", configuration(threshold + threePieces), false, 0, 0},
        {"a cloth without its pieces",
         configuration(threshold + "<inventory_objects><cloth_a transforms_into_ingame=\"piece_a1\"/><cloth_b/>"
                                   "</inventory_objects>" + threePieces),
         false, 1, 0},
        {"no ingame objects", configuration(threshold + cloth), false, 2, 0},
        {"a piece without its place",
         configuration(threshold + cloth + "<ingame_objects><piece_a1><final_position x=\"1\" y=\"2\"/></piece_a1>"
                                           "<piece_a2/><piece_b><final_position x=\"3\" y=\"4\"/></piece_b>"
                                           "</ingame_objects>"),
         false, 2, 1},
        {"a place that is no number",
         configuration(threshold + cloth + "<ingame_objects><piece_a1><final_position x=\"1\" y=\"y\"/></piece_a1>"
                                           "</ingame_objects>"),
         false, 2, 0},
        {"another root", "<config><sails>" + threshold + cloth + threePieces + "</sails></config>", false, 0, 0},
        {"not XML", "<config><sail>", false, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ReadRecord read(c.file);
        EXPECT_EQ(c.loaded, read.record.loaded);
        EXPECT_EQ(c.inventoryObjects, read.record.inventoryObjects.size());
        EXPECT_EQ(c.pieces, read.record.pieces.size());
        // A second read starts over instead of appending.
        read.record.loadConfig();
        EXPECT_EQ(c.inventoryObjects, read.record.inventoryObjects.size());
        EXPECT_EQ(c.pieces, read.record.pieces.size());
        EXPECT_EQ(c.inventoryObjects, read.record.transformations.size());
    }

    // The sample's: file order, depths a step apart, orientations drawn in piece order, nothing placed.
    Random::srand(1);
    std::vector<std::uint32_t> drawn;
    for (int i = 0; i < 3; ++i)
        drawn.push_back(static_cast<std::uint32_t>(Random::rand() % 4));
    {
        const ReadRecord read(configuration("<final_position_threshold value=\"12.5\"/>" + cloth + threePieces));
        const Sail::Minigame& record = read.record;
        EXPECT_FLOAT_EQ(12.5f, record.threshold);
        EXPECT_EQ((std::vector<std::string>{"piece_a1", "piece_a2", "piece_b"}), namesOf(record));
        EXPECT_EQ((std::vector<ObjectName>{ObjectName("cloth_a"), ObjectName("cloth_b")}), record.inventoryObjects);
        EXPECT_EQ((std::vector<std::string>{"piece_a1", "piece_a2"}), record.transformations.at(ObjectName("cloth_a")));
        const float depths[] = {0.0f, -0.01f, 2.0f * -0.01f};
        for (std::size_t i = 0; i < 3; ++i)
        {
            const Sail::IngameObject& piece = record.pieces[i];
            EXPECT_EQ(drawn[i], piece.orientation) << i;
            EXPECT_EQ(depths[i], piece.depth) << i;
            EXPECT_FALSE(piece.placed);
            EXPECT_EQ(0.0f, piece.x);
            EXPECT_EQ(0.0f, piece.y);
        }
        EXPECT_EQ(512.0f, record.pieces[1].finalX);
        EXPECT_EQ(280.0f, record.pieces[2].finalY);
    }

    // Doubled and trailing separators give exactly the names between them; a blank is kept.
    const ReadRecord split(configuration(threshold +
                                         "<inventory_objects><cloth_a transforms_into_ingame=\"a;;b;\"/>"
                                         "<cloth_b transforms_into_ingame=\" a\"/></inventory_objects>"
                                         "<ingame_objects><a><final_position x=\"0\" y=\"0\"/></a></ingame_objects>"));
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), split.record.transformations.at(ObjectName("cloth_a")));
    EXPECT_EQ((std::vector<std::string>{" a"}), split.record.transformations.at(ObjectName("cloth_b")));
}

TEST(SailRecordTest, APieceIsInPlaceWithinTheThresholdUnturnedAndPlacedAndTheSailIsReadyWhenAllAre)
{
    ReadRecord read(configuration(threshold + cloth + threePieces));
    Sail::Minigame& record = read.record;
    for (Sail::IngameObject& piece : record.pieces)
    {
        piece.placed = true;
        piece.orientation = 0;
        piece.x = piece.finalX;
        piece.y = piece.finalY;
    }
    Sail::IngameObject& first = record.pieces[0];
    struct Case
    {
        const char* what;
        float dx;
        float dy;
        std::uint32_t orientation;
        bool placed;
        bool inPlace;
    };
    const Case cases[] = {
        {"on its place", 0.0f, 0.0f, 0, true, true},
        {"exactly the threshold away", 12.0f, 16.0f, 0, true, true},
        {"a little farther", 12.01f, 16.0f, 0, true, false},
        {"turned once", 1.0f, 1.0f, 1, true, false},
        {"turned twice", 0.0f, 0.0f, 2, true, false},
        {"turned three times", -1.0f, 0.0f, 3, true, false},
        {"not placed", 0.0f, 0.0f, 0, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        first.x = first.finalX + c.dx;
        first.y = first.finalY - c.dy;
        first.orientation = c.orientation;
        first.placed = c.placed;
        EXPECT_EQ(c.inPlace, record.isAtFinalPosition(0));
        EXPECT_TRUE(record.isAtFinalPosition(1));
    }

    // Snapping moves only the pieces that pass.
    first.placed = true;
    first.orientation = 0;
    first.x = first.finalX + 12.0f;
    first.y = first.finalY + 16.0f;
    record.pieces[2].x = record.pieces[2].finalX + 30.0f;
    EXPECT_FALSE(record.checkReadyToSew());
    EXPECT_FALSE(record.readyToSewShown);
    record.snapToFinalPositions();
    EXPECT_EQ(first.finalX, first.x);
    EXPECT_EQ(first.finalY, first.y);
    EXPECT_EQ(record.pieces[2].finalX + 30.0f, record.pieces[2].x);

    record.pieces[2].x = record.pieces[2].finalX;
    EXPECT_TRUE(record.checkReadyToSew());
    EXPECT_TRUE(record.readyToSewShown);

    // Without pieces the sail is ready at once.
    read.files.write("minigames/sail/config.xml", configuration(threshold + cloth + "<ingame_objects/>"));
    Sail::Minigame none;
    EXPECT_TRUE(none.checkReadyToSew());
}

TEST(SailRecordTest, AClothTurnsIntoItsPiecesAtThePointInFrontOfTheOthers)
{
    ReadRecord read(configuration(threshold +
                                  "<inventory_objects><cloth_a transforms_into_ingame=\"piece_a1;piece_a2\"/>"
                                  "<cloth_b transforms_into_ingame=\"piece_b;piece_b; piece_a1;nothing\"/>"
                                  "</inventory_objects>" +
                                  threePieces));
    Sail::Minigame& record = read.record;
    const float lift = 3.0f * 0.1f;
    EXPECT_FALSE(record.applyInventoryObject(ObjectName("needle"), 5.0f, 6.0f));
    for (const Sail::IngameObject& piece : record.pieces)
        EXPECT_FALSE(piece.placed);

    // A cloth of another instance is the configured cloth.
    EXPECT_TRUE(record.applyInventoryObject(ObjectName("cloth_a").withInstance(3), 400.0f, 300.0f));
    for (std::size_t i = 0; i < 2; ++i)
    {
        const Sail::IngameObject& piece = record.pieces[i];
        EXPECT_TRUE(piece.placed) << i;
        EXPECT_EQ(400.0f, piece.x);
        EXPECT_EQ(300.0f, piece.y);
    }
    EXPECT_EQ(0.0f - lift, record.pieces[0].depth);
    EXPECT_EQ(-0.01f - lift, record.pieces[1].depth);
    EXPECT_FALSE(record.pieces[2].placed);

    // A piece named twice is lowered twice; " piece_a1" and "nothing" name no piece.
    EXPECT_TRUE(record.applyInventoryObject(ObjectName("cloth_b"), 10.0f, 20.0f));
    EXPECT_TRUE(record.pieces[2].placed);
    EXPECT_EQ((2.0f * -0.01f - lift) - lift, record.pieces[2].depth);
    EXPECT_EQ(400.0f, record.pieces[0].x) << "the blank keeps piece_a1 where it was";
}

TEST(SailRecordTest, TheDotOfDifferencesRoundsEveryStepToAFloat)
{
    const Math::Vector2 a(1.1f, 1.3f);
    const Math::Vector2 b(0.2f, 0.7f);
    const float result = dotOfDifferences2d(a, b, a, b);
    EXPECT_EQ(1.17000007629394531f, result);
    const double once = (static_cast<double>(a.y) - b.y) * (static_cast<double>(a.y) - b.y) +
                        (static_cast<double>(a.x) - b.x) * (static_cast<double>(a.x) - b.x);
    EXPECT_NE(static_cast<float>(once), result) << "one double computation rounds otherwise";
    // (a - b) . (c - d): the y products first, with c and d on the other side of each product.
    EXPECT_EQ(2.0f * 3.0f + 4.0f * 5.0f,
              dotOfDifferences2d(Math::Vector2(6.0f, 4.0f), Math::Vector2(1.0f, 1.0f), Math::Vector2(5.0f, 4.0f),
                                 Math::Vector2(1.0f, 2.0f)));
}

TEST(SailRecordTest, SavesThePiecesAndLoadsThemUnlessTheyDoNotFitTheConfiguration)
{
    ReadRecord read(configuration(threshold + cloth + threePieces));
    Sail::Minigame& record = read.record;
    record.readyToSewShown = true;
    record.entered = true;
    record.skipProgress = 0.25f;
    record.applyInventoryObject(ObjectName("cloth_a"), 100.0f, 200.0f);
    record.pieces[0].orientation = 3;
    record.pieces[1].orientation = 0;
    const std::string saved = savedXml(record);
    std::string pieces;
    for (const Sail::IngameObject& piece : record.pieces)
    {
        Sail::IngameObject copy = piece;
        pieces += savedXml(copy);
    }
    EXPECT_EQ(nested(boolValue(true) + boolValue(true) + boolValue(false) + "<float value=\"0.25\" />" + uintValue(3) +
                     pieces),
              saved);
    EXPECT_EQ(nested(stringValue("piece_a1") + "<float value=\"352\" /><float value=\"160\" />"
                     "<float value=\"100\" /><float value=\"200\" />" +
                     uintValue(3) + boolValue(true) + "<float value=\"-0.300000012\" />"),
              savedXml(record.pieces[0]));

    // Round trip.
    {
        Sail::Minigame again;
        loadXml(again, saved);
        EXPECT_EQ(saved, savedXml(again));
        EXPECT_TRUE(again.readyToSewShown) << "the message stays shown once per game";
    }

    // Another count: the flags come back, the pieces stay as configured, and what follows is read in
    // its place.
    const std::vector<std::string> two = {"piece_a1", "piece_b"};
    {
        read.files.write("minigames/sail/config.xml",
                         configuration(threshold + cloth +
                                       "<ingame_objects><piece_a1><final_position x=\"1\" y=\"2\"/></piece_a1>"
                                       "<piece_b><final_position x=\"3\" y=\"4\"/></piece_b></ingame_objects>"));
        Sail::Minigame other;
        const std::string configured = savedXml(other.pieces[1]);
        RecordAndNext pair(other);
        loadXml(pair, nested(saved + uintValue(42)));
        EXPECT_EQ(42u, pair.next);
        EXPECT_TRUE(other.readyToSewShown);
        EXPECT_TRUE(other.entered);
        EXPECT_FLOAT_EQ(0.25f, other.skipProgress);
        EXPECT_EQ(two, namesOf(other));
        EXPECT_FALSE(other.pieces[0].placed);
        EXPECT_EQ(configured, savedXml(other.pieces[1]));
    }

    // An orientation of 7 makes the whole saved arrangement unusable.
    {
        std::string broken = saved;
        const std::string turns = uintValue(3) + boolValue(true);
        broken.replace(broken.find(turns), uintValue(3).size(), uintValue(7));
        read.files.write("minigames/sail/config.xml", configuration(threshold + cloth + threePieces));
        Sail::Minigame fresh;
        std::vector<std::string> configured;
        for (Sail::IngameObject& piece : fresh.pieces)
            configured.push_back(savedXml(piece));
        loadXml(fresh, broken);
        EXPECT_TRUE(fresh.readyToSewShown);
        EXPECT_TRUE(fresh.entered);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(configured[i], savedXml(fresh.pieces[i])) << i;
        EXPECT_EQ(0.0f, fresh.pieces[0].x);
    }
}
}
