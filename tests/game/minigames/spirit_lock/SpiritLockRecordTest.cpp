/*
 * Tests that a spirit lock record reads its pieces, turn limits and key sequence from a
 * configuration file, saves and reloads its progress, and drives the lock's turn math in LockTurn.
 * Helpers build the XML text, with defaults that make a valid lock so each case changes one value.
 * ReadRecord hands that text to a record as its "_config.xml". The later tests use such a record
 * for the ring bounds, the turn velocity, the smallest and largest differences, and the key
 * angles.
 */
#include "game/minigames/MinigameRecords.h"
#include "game/minigames/spirit_lock/LockTurn.h"

#include "game/data/ProgressTestRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
namespace SpiritLock = Gamecore::Minigames::Puzzles::SpiritLock;

const std::string twoPieces = "<pieces><lock_piece_a/><lock_piece_b/></pieces>";

// Every argument is spliced in as raw attribute or element text, so a case passes whole attribute
// pairs such as min_ratio="0.0" max_ratio="0.5", and one of them can be changed while the others
// keep their valid defaults.
std::string turnLock(const std::string& velocity = "180", const std::string& swing = "90",
                     const std::string& ratios = "min_ratio=\"0.3\" max_ratio=\"1.5\"",
                     const std::string& degrees = "min_degrees=\"1\" max_degrees=\"30\"",
                     const std::string& sequence =
                         "<sequence><key angle_degrees=\"90\" sound=\"sounds/one\"/><key angle_degrees=\"-45\" "
                         "sound=\"/sound/two\"/></sequence>")
{
    return "<turn_lock><velocity degrees_per_second=\"" + velocity + "\"/><swing_back_velocity degrees_per_second=\"" +
           swing + "\"/><limit_radius_vector " + ratios + "/><limit_angle_difference " + degrees + "/>" + sequence +
           "</turn_lock>";
}

std::string configuration(const std::string& pieces, const std::string& turn = turnLock())
{
    // An empty pieces or turn string leaves that section out entirely; this gives the "no pieces"
    // and "no turn_lock" cases.
    return "<config><spirit_lock><onFinish script=\"finish\"/>" + pieces + turn + "</spirit_lock></config>";
}

std::string manyPieces(unsigned count)
{
    // Elements are named piece_0 up to piece_{count-1}. With the counts used below, 20 pieces load
    // and 21 are refused.
    std::string list = "<pieces>";
    for (unsigned i = 0; i < count; ++i)
        list += "<piece_" + std::to_string(i) + "/>";
    return list + "</pieces>";
}

// A record read from the given "_config.xml".
struct ReadRecord
{
    // files is declared before record, so it is constructed first and already holds the
    // configuration when record is constructed.
    explicit ReadRecord(const std::string& file) : files({{"minigames/spirit_lock/_config.xml", file}}) {}
    DataFiles files;
    SpiritLock::Minigame record;
};

Name<Gamecore::InventoryObject> item(const char* name, int instance = -1)
{
    // An instance of -1 is the default; findPiece below shows that a name with another instance
    // still matches.
    return Name<Gamecore::InventoryObject>(name).withInstance(instance);
}

TEST(SpiritLockRecordTest, TheConfigurationGivesThePiecesAndTheTurnOrIsRefused)
{
    struct Case
    {
        const char* what;
        std::string file;
        bool loaded;
    };
    // The true cases sit on the edges a valid lock allows (20 pieces, min ratio 0, min degrees 0).
    // The false ones break a single rule each: count, velocity above 0, min ratio below 1 and
    // below max, min degrees below max, or a key with a sound.
    const Case cases[] = {
        {"the sample's", configuration(twoPieces), true},
        {"twenty pieces", configuration(manyPieces(20)), true},
        {"min ratio 0", configuration(twoPieces, turnLock("180", "90", "min_ratio=\"0.0\" max_ratio=\"0.5\"")), true},
        {"min degrees 0", configuration(twoPieces, turnLock("180", "90", "min_ratio=\"0.5\" max_ratio=\"2\"",
                                                            "min_degrees=\"0\" max_degrees=\"0.5\"")),
         true},
        {"twenty-one pieces", configuration(manyPieces(21)), false},
        {"pieces with text only", configuration("<pieces>lock_piece_a</pieces>"), false},
        {"no pieces", configuration(""), false},
        {"velocity 0", configuration(twoPieces, turnLock("0")), false},
        {"a negative velocity", configuration(twoPieces, turnLock("-90")), false},
        {"swing back 0", configuration(twoPieces, turnLock("180", "0")), false},
        {"min ratio 1", configuration(twoPieces, turnLock("180", "90", "min_ratio=\"1.0\" max_ratio=\"1.5\"")), false},
        {"max ratio = min ratio", configuration(twoPieces, turnLock("180", "90", "min_ratio=\"0.5\" max_ratio=\"0.5\"")),
         false},
        {"a negative min ratio", configuration(twoPieces, turnLock("180", "90", "min_ratio=\"-0.1\" max_ratio=\"1\"")),
         false},
        {"max degrees = min degrees",
         configuration(twoPieces, turnLock("180", "90", "min_ratio=\"0.3\" max_ratio=\"1.5\"",
                                           "min_degrees=\"5\" max_degrees=\"5\"")),
         false},
        {"a sequence without key",
         configuration(twoPieces, turnLock("180", "90", "min_ratio=\"0.3\" max_ratio=\"1.5\"",
                                           "min_degrees=\"1\" max_degrees=\"30\"", "<sequence/>")),
         false},
        {"a key without sound",
         configuration(twoPieces, turnLock("180", "90", "min_ratio=\"0.3\" max_ratio=\"1.5\"",
                                           "min_degrees=\"1\" max_degrees=\"30\"",
                                           "<sequence><key angle_degrees=\"90\"/></sequence>")),
         false},
        {"no turn_lock", configuration(twoPieces, ""), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const ReadRecord read(c.file);
        EXPECT_EQ(c.loaded, read.record.loaded);
        if (c.loaded)
        {
            // A loaded record keeps one placed flag for each piece.
            EXPECT_EQ(read.record.pieces.size(), read.record.piecePlaced.size());
        }
    }

    const ReadRecord read(configuration("<pieces><c/><a/><b/></pieces>"));
    const SpiritLock::Minigame& record = read.record;
    ASSERT_TRUE(record.loaded);
    ASSERT_EQ(3u, record.pieces.size());
    // Pieces keep the order of the file (c, a, b), not sorted order.
    EXPECT_EQ(item("c"), record.pieces[0]);
    EXPECT_EQ(item("a"), record.pieces[1]);
    EXPECT_EQ(item("b"), record.pieces[2]);
    // Speeds and angles are read in degrees and held in radians: 180 deg/s becomes pi, 90 deg/s
    // becomes pi/2, and 1 degree becomes about 0.0174533.
    EXPECT_NEAR(3.1415926f, record.turnVelocity, 1e-6f);
    EXPECT_NEAR(1.5707963f, record.swingBackVelocity, 1e-6f);
    EXPECT_FLOAT_EQ(0.3f, record.minRadiusRatio);
    EXPECT_FLOAT_EQ(1.5f, record.maxRadiusRatio);
    EXPECT_NEAR(0.0174533f, record.minAngleDifference, 1e-6f);
    ASSERT_EQ(2u, record.sequence.size());
    EXPECT_NEAR(1.5707963f, record.sequence[0].angle, 1e-6f);
    EXPECT_NEAR(-0.7853982f, record.sequence[1].angle, 1e-6f);
    // A relative sound path gets "/minigames/spirit_lock/" put in front of it, while a path that
    // starts with "/" is kept as written.
    EXPECT_EQ("/minigames/spirit_lock/sounds/one", record.sequence[0].sound);
    EXPECT_EQ("/sound/two", record.sequence[1].sound);

    // findPiece returns an optional index: "a" with instance 2 still matches slot 1, and an
    // unknown name returns nothing.
    EXPECT_EQ(1u, *record.findPiece(item("a", 2)));
    EXPECT_EQ(2u, *record.findPiece(item("b")));
    EXPECT_FALSE(record.findPiece(item("d")));
}

TEST(SpiritLockRecordTest, SavesThePlacedPiecesAndFitsALoadedCountToThePieces)
{
    ReadRecord read(configuration("<pieces><a/><b/><c/><d/></pieces>"));
    SpiritLock::Minigame& record = read.record;
    record.entered = true;
    record.skipProgress = 0.25f;
    record.piecePlaced = {true, false, true, false};
    const std::string saved = savedXml(record);
    // The saved order is entered, solved, skip progress, and then a nested list made of the count
    // followed by one flag per piece.
    EXPECT_EQ(nested(boolValue(true) + boolValue(false) + "<float value=\"0.25\" />" +
                     nested(intValue(4) + boolValue(true) + boolValue(false) + boolValue(true) + boolValue(false))),
              saved)
        << "entered, solved, skip progress, the placed flags";

    SpiritLock::Minigame loaded;
    loadXml(loaded, saved);
    EXPECT_TRUE(loaded.entered);
    EXPECT_FLOAT_EQ(0.25f, loaded.skipProgress);
    EXPECT_EQ(2u, loaded.countPlacedPieces());
    EXPECT_FALSE(loaded.allPiecesPlaced());

    const std::string flags = boolValue(true) + boolValue(false) + "<float value=\"0\" />";
    SpiritLock::Minigame fewer;
    loadXml(fewer, nested(flags + nested(intValue(2) + boolValue(true) + boolValue(true))));
    // A saved list of 2 flags is padded with false up to the four pieces, so the pieces already
    // placed stay placed.
    EXPECT_EQ((std::vector<bool>{true, true, false, false}), fewer.piecePlaced) << "the placed ones kept";
    SpiritLock::Minigame more;
    loadXml(more, nested(flags + nested(intValue(5) + boolValue(true) + boolValue(false) + boolValue(false) +
                                        boolValue(false) + boolValue(true))));
    // A saved list of 5 flags is cut to the first four, so the fifth true is dropped.
    EXPECT_EQ((std::vector<bool>{true, false, false, false}), more.piecePlaced);
}

TEST(SpiritLockRecordTest, TheLockFollowsSamplesOnItsRingAtMostAtItsVelocityAndSwingsBackByWholeTurns)
{
    const ReadRecord read(configuration(twoPieces));
    const SpiritLock::Minigame& record = read.record;
    ASSERT_TRUE(record.loaded);
    const LockTurn::Point centre{500.0f, 300.0f};
    // With ratios 0.3 and 1.5, a sample counts only between 30 and 150 pixels from the centre. The
    // cases at 29.5/30.5 and 149.5/150.5 test each bound.
    const float radius = 100.0f;
    auto at = [&](float degrees, float distance) {
        const float a = degrees * 0.017453292f;
        return LockTurn::Point{centre.x + distance * std::cos(a), centre.y + distance * std::sin(a)};
    };
    const float degree = 0.017453292f;
    struct Case
    {
        const char* what;
        LockTurn::Point last;
        LockTurn::Point p;
        bool accepted;
        float turn;
    };
    const Case cases[] = {
        {"ten degrees towards +y", at(0, 100), at(10, 100), true, 10 * degree},
        {"ten degrees back", at(10, 100), at(0, 100), true, -10 * degree},
        {"just inside the inner bound", at(0, 100), at(10, 30.5f), true, 10 * degree},
        {"inside the ring", at(0, 100), at(10, 29.5f), false, 0},
        {"just inside the outer bound", at(0, 100), at(10, 149.5f), true, 10 * degree},
        {"outside the ring", at(0, 100), at(10, 150.5f), false, 0},
        {"just below the largest step", at(0, 100), at(29.9f, 100), true, 29.9f * degree},
        {"a step of the largest difference", at(0, 100), at(30, 100), false, 0},
        {"the last point on the centre", centre, at(10, 100), false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const boost::optional<float> turn = LockTurn::sweep(record, centre, radius, c.last, c.p);
        // sweep returns an empty optional for a refused sample and the signed turn in radians for
        // an accepted one.
        ASSERT_EQ(c.accepted, static_cast<bool>(turn));
        if (turn)
        {
            // The sample points are floats built with a rounded degree constant, so a loose
            // tolerance is used.
            EXPECT_NEAR(c.turn, *turn, 2e-3f);
        }
    }
    // A lock without radius takes no sample.
    EXPECT_FALSE(LockTurn::sweep(record, centre, 0.0f, at(0, 100), at(10, 100)));

    // The step follows the difference at most at the velocity, and not below the smallest difference.
    const double frame = 1.0 / 60.0;
    // At 180 deg/s, one 1/60 s frame allows at most 3 degrees. A 90 degree difference is therefore
    // capped at 3 degrees, and the sign follows the difference.
    EXPECT_NEAR(3 * degree, *LockTurn::turnStep(record, 90 * degree, 0.0f, frame), 1e-5f);
    EXPECT_NEAR(-3 * degree, *LockTurn::turnStep(record, -90 * degree, 0.0f, frame), 1e-5f);
    // A 2 degree difference is under the cap, so the whole difference is taken.
    EXPECT_NEAR(2 * degree, *LockTurn::turnStep(record, 12 * degree, 10 * degree, frame), 1e-5f);
    // A 0.5 degree difference is below the 1 degree minimum, so no step is taken.
    EXPECT_FALSE(LockTurn::turnStep(record, 10.5f * degree, 10 * degree, frame));

    // Angles beyond a whole turn lose 2*pi, so 7 becomes about 0.717 and -7 becomes about -0.717.
    // An angle of 5, being under 2*pi, is kept.
    EXPECT_NEAR(7.0f - 6.2831855f, LockTurn::swingStart(7.0f), 1e-5f);
    EXPECT_NEAR(-7.0f + 6.2831855f, LockTurn::swingStart(-7.0f), 1e-5f);
    EXPECT_FLOAT_EQ(5.0f, LockTurn::swingStart(5.0f));
    // swingBack moves toward zero by the swing speed times the frame: 90 deg/s over 1/60 s is 1.5
    // degrees, about 0.0262 rad.
    EXPECT_NEAR(1.0f - 1.5707963f / 60, LockTurn::swingBack(1.0f, record.swingBackVelocity, frame), 1e-5f);
    EXPECT_NEAR(-1.0f + 1.5707963f / 60, LockTurn::swingBack(-1.0f, record.swingBackVelocity, frame), 1e-5f);
    // 0.12 minus 0.0262 is about 0.094, which is under 0.1, so the result is set to exactly 0.
    EXPECT_EQ(0.0f, LockTurn::swingBack(0.12f, record.swingBackVelocity, frame)) << "snapped below 0.1";
}

TEST(SpiritLockRecordTest, AnAngleIsReachedPastItOrWithinAHandsFewDegreesShortOfIt)
{
    const ReadRecord read(configuration(twoPieces));
    const SpiritLock::Minigame& record = read.record;
    ASSERT_TRUE(record.loaded);
    const float degree = 0.017453292f;
    // A step is reached past its angle or within a hand's few degrees short of it (3 degrees, and the
    // smallest difference of 1 degree the lock may stand short of the pointer).
    struct Reach
    {
        const char* what;
        float previous;
        float target;
        float angle;
        bool reached;
    };
    const Reach reaches[] = {
        {"on the angle", 0, 90, 90, true},
        {"past it", 0, 90, 120, true},
        {"a hand's reach short", 0, 90, 86.2f, true},
        {"further short", 0, 90, 85.8f, false},
        {"back past a negative angle", 90, -45, -50, true},
        {"back to a hand's reach short of it", 90, -45, -41.2f, true},
        {"back, further short", 90, -45, -40.8f, false},
        {"turned the other way", 90, -45, 120, false},
        {"at the last reached angle", 0, 0, 0.5f, false},
        {"back at the last reached angle", 90, 90, 89, false},
    };
    for (const Reach& c : reaches)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.reached, LockTurn::reaches(record, c.previous * degree, c.target * degree, c.angle * degree));
    }
}

TEST(SpiritLockRecordTest, AnglesCloseTogetherAreReachedOnlyWithinAQuarterOfTheTurnBetweenThem)
{
    const float degree = 0.017453292f;
    // Angles 8 degrees apart: a stop between them never counts for both.
    const ReadRecord near(configuration(
        twoPieces, turnLock("180", "90", "min_ratio=\"0.3\" max_ratio=\"1.5\"", "min_degrees=\"1\" max_degrees=\"30\"",
                            "<sequence><key angle_degrees=\"10\" sound=\"sounds/one\"/><key angle_degrees=\"2\" "
                            "sound=\"sounds/two\"/></sequence>")));
    ASSERT_TRUE(near.record.loaded);
    // The keys are 8 degrees apart, so the tolerance shrinks to a quarter of that, 2 degrees.
    // Stopping at 8.1 is 1.9 short of 10 and counts; 7.9 is 2.1 short and does not.
    EXPECT_TRUE(LockTurn::reaches(near.record, 0, 10 * degree, 8.1f * degree));
    EXPECT_FALSE(LockTurn::reaches(near.record, 0, 10 * degree, 7.9f * degree));
    // Going back from 10 to 2, the same 2 degrees apply: 3.9 counts and 4.1 does not.
    EXPECT_TRUE(LockTurn::reaches(near.record, 10 * degree, 2 * degree, 3.9f * degree));
    EXPECT_FALSE(LockTurn::reaches(near.record, 10 * degree, 2 * degree, 4.1f * degree));
}
}
