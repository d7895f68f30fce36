/*
 * Tests the dove cote record on its own: how it reads its configuration XML, which configurations
 * it refuses, how it judges a rope laid over the rolls, and how its progress is saved and loaded.
 * Small string helpers build each `_config.xml`. ReadRecord installs that text as the data file
 * before building the record. Numbers in the XML count rolls from 1, while the record holds them
 * counted from 0.
 */
#include "game/minigames/MinigameRecords.h"

#include "game/data/ProgressTestRig.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
namespace DoveCote = Gamecore::Minigames::Puzzles::DoveCote;
typedef std::vector<std::uint32_t> Rolls;

// The default delay element gives 1500 ms, which the record holds as 1.5 seconds (checked at the
// end of the first test). Passing "" leaves the element out, and such a configuration is refused.
std::string configuration(const std::string& rolls, const std::string& delay = "<dove_fly_inside delay_ms=\"1500\"/>")
{
    return "<config><dove_cote>" + rolls + delay + "</dove_cote></config>";
}

// Attribute values go in verbatim with no checks, so cases can feed words, empty pieces and
// out-of-range rolls.
std::string rolls(const std::string& quantity, const std::string& sequence, const std::string& locks)
{
    return "<rolls quantity=\"" + quantity + "\" correct_sequence=\"" + sequence + "\" locks=\"" + locks + "\"/>";
}

// A record read from the given "_config.xml".
struct ReadRecord
{
    // Members are built in declaration order, so `files` exists before `record` is constructed.
    explicit ReadRecord(const std::string& file) : files({{"minigames/dove_cote/_config.xml", file}}) {}
    DataFiles files;
    DoveCote::Minigame record;
};

// Builds overlapping neighbour pairs: pairsOf(3) gives "1,2;2,3;3,4;" with a trailing semicolon.
// Ten pairs reach roll 11, which fits twenty rolls.
std::string pairsOf(int count)
{
    std::string locks;
    for (int i = 0; i < count; ++i)
        locks += std::to_string(i + 1) + "," + std::to_string(i + 2) + ";";
    return locks;
}

TEST(DoveCoteRecordTest, TheConfigurationGivesTheRollsTheRingsAndTheLocksOrIsRefused)
{
    // An empty `locks` means the pairs are not compared (see the `if` below). That is why the
    // twenty-roll case checks its ten pairs separately at the end.
    struct Case
    {
        const char* what;
        std::string file;
        bool loaded;
        Rolls sequence;
        std::vector<DoveCote::Minigame::LockPair> locks;
    };
    // In the dropped-pieces case, "3,,5,0,99" keeps only rolls 3 and 5, giving {2, 4}. The pair
    // "2,1" comes back as {0, 1}, lower roll first. In "3,9", roll 9 is dropped, which leaves a
    // single roll, and that is refused.
    const Case cases[] = {
        {"the sample's", configuration(rolls("6", "1,3,5,6", "1,3;5,6")), true, {0, 2, 4, 5}, {{0, 2}, {4, 5}}},
        {"two rolls", configuration(rolls("2", "1,2", "1,2")), true, {0, 1}, {{0, 1}}},
        {"pieces that are empty or outside the rolls are dropped", configuration(rolls("6", "3,,5,0,99", "2,1;")), true,
         {2, 4}, {{0, 1}}},
        {"twenty rolls and ten pairs", configuration(rolls("20", "1,20", pairsOf(10))), true, {0, 19}, {}},
        {"one roll", configuration(rolls("1", "1,1", "1,1")), false, {}, {}},
        {"twenty-one rolls", configuration(rolls("21", "1,2", "1,2")), false, {}, {}},
        {"millions of rolls", configuration(rolls("3777777", "2,2", "1,3")), false, {}, {}},
        {"eleven pairs", configuration(rolls("20", "1,2", pairsOf(11))), false, {}, {}},
        {"one roll kept of the sequence", configuration(rolls("6", "3,9", "1,2")), false, {}, {}},
        {"a roll locked to itself", configuration(rolls("6", "1,6", "2,2")), false, {}, {}},
        {"roll 7 of 6 in a pair", configuration(rolls("6", "1,6", "1,7")), false, {}, {}},
        {"a pair without a comma", configuration(rolls("6", "1,6", "1,2;34")), false, {}, {}},
        {"no pair", configuration(rolls("6", "1,6", ";;")), false, {}, {}},
        {"no delay", configuration(rolls("6", "1,6", "1,2"), ""), false, {}, {}},
        {"no rolls", configuration("<dove_fly_inside delay_ms=\"0\"/>", ""), false, {}, {}},
        {"a quantity that is no number", configuration(rolls("six", "1,6", "1,2")), false, {}, {}},
        {"no file", "", false, {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ReadRecord read(c.file);
        const DoveCote::Minigame& record = read.record;
        EXPECT_EQ(c.loaded, record.loaded);
        // Even the case asking for 3777777 rolls must leave rollCount no higher than 20.
        if (!c.loaded)
        {
            // What walks the rolls of a refused configuration stays within the scene's twenty.
            EXPECT_LE(record.rollCount, 20u);
            continue;
        }
        EXPECT_EQ(c.sequence, record.correctSequence);
        if (!c.locks.empty())
        {
            EXPECT_EQ(c.locks, record.locks);
        }
        // A fresh record has one door per lock pair, all of them open.
        EXPECT_EQ(std::vector<bool>(record.locks.size(), false), record.doorClosed) << "every door open";
        EXPECT_TRUE(record.rope.empty());
        EXPECT_FALSE(record.doveInside);
    }
    {
        ReadRecord delayed(configuration(rolls("6", "1,6", "1,2")));
        EXPECT_DOUBLE_EQ(1.5, delayed.record.doveFlyInsideDelay);
    }
    ReadRecord twenty(configuration(rolls("20", "1,20", pairsOf(10))));
    EXPECT_EQ(10u, twenty.record.locks.size());
}

// The locks "6,2" become the pair (1, 5) counted from 0.
TEST(DoveCoteRecordTest, TheRopeIsSecuredAtBothRingsAndLocksThePairsItRunsStraightBetween)
{
    // Rolls counted from 0: the sequence 4, 2, 7 has its rings at 4 and 7; one lock pair (1, 5).
    ReadRecord read(configuration(rolls("10", "5,3,8", "6,2")));
    DoveCote::Minigame& record = read.record;
    ASSERT_TRUE(record.loaded);
    ASSERT_EQ((Rolls{4, 2, 7}), record.correctSequence);

    // {7, 5, 4} is secured with the rings in either order. {4, 5} never reaches ring 7. {4, 1, 3,
    // 5, 7} passes 1 and 5 but not straight between them, so the pipe stays unlocked.
    const struct
    {
        Rolls rope;
        bool secured;
        bool pipeLocked;
    } ropes[] = {
        {{7, 5, 4}, true, false},  {{4, 5}, false, false},       {{4}, false, false},
        {{4, 1, 5, 7}, true, true}, {{4, 5, 1, 7}, true, true}, {{4, 1, 3, 5, 7}, true, false},
        {{}, false, false},
    };
    for (const auto& rope : ropes)
    {
        record.rope = rope.rope;
        SCOPED_TRACE(::testing::PrintToString(rope.rope));
        EXPECT_EQ(rope.secured, record.isRopeSecuredOnBothRings());
        EXPECT_EQ(rope.pipeLocked, record.isPipeLocked(1, 5));
        // A lock pair matches in either order.
        EXPECT_EQ(rope.pipeLocked, record.isPipeLocked(5, 1));
        EXPECT_EQ(rope.secured && rope.pipeLocked, record.isRopeCorrect());
        // The rope runs straight from 4 to 1 in some cases, but (4, 1) is not a configured pair.
        EXPECT_FALSE(record.isPipeLocked(4, 1)) << "not a lock pair";
    }
    record.rope = {4, 1, 3, 1, 7};
    // Every occurrence counts: roll 1 appears twice in this rope.
    EXPECT_EQ(2u, record.countRollUses(1));
    EXPECT_EQ(1u, record.countRollUses(7));
    EXPECT_EQ(0u, record.countRollUses(9));

    // With one lock pair there is one door, so closing door 0 closes them all.
    EXPECT_FALSE(record.areAllDoorsClosed());
    record.setDoorClosed(0, true);
    EXPECT_TRUE(record.areAllDoorsClosed());
    record.setDoorClosed(5, false);
    EXPECT_EQ(std::vector<bool>{true}, record.doorClosed) << "a door beyond the pairs changes nothing";
}

TEST(DoveCoteRecordTest, TheProgressIsSavedInItsOrderAndFittedToTheConfigurationWhenLoaded)
{
    ReadRecord read(configuration(rolls("6", "1,3,5,6", "1,3;5,6")));
    DoveCote::Minigame& record = read.record;
    record.entered = true;
    record.doveInside = true;
    record.skipProgress = 0.25f;
    record.rope = {0, 2, 4};
    record.ropeHelpShown = true;
    record.doorClosed = {true, false};
    // Order saved: entered, solved, skip progress, dove inside, the rope as a count and its rolls,
    // help shown, then the doors as a count and their flags.
    const std::string saved = savedXml(record);
    EXPECT_EQ(nested(boolValue(true) + boolValue(false) + "<float value=\"0.25\" />" + boolValue(true) +
                     nested(intValue(3) + uintValue(0) + uintValue(2) + uintValue(4)) + boolValue(true) +
                     nested(intValue(2) + boolValue(true) + boolValue(false))),
              saved)
        << "entered, solved, skip progress, dove inside, the rope, the help shown, the doors";

    // Built while `read`'s files are still in scope. The fitting below matches that sample's six
    // rolls and two pairs.
    DoveCote::Minigame again;
    loadXml(again, saved);
    EXPECT_TRUE(again.entered);
    EXPECT_TRUE(again.doveInside);
    EXPECT_EQ((Rolls{0, 2, 4}), again.rope);
    EXPECT_TRUE(again.ropeHelpShown);
    EXPECT_EQ((std::vector<bool>{true, false}), again.doorClosed);

    // Saved with another configuration: a rope over a roll this one lacks is emptied, and doors of another
    // count are fitted (new ones open); the rest stays.
    const struct
    {
        const char* what;
        std::string rope;
        std::string doors;
        Rolls keptRope;
        std::vector<bool> keptDoors;
    } misfits[] = {
        {"roll 6 of 6", nested(intValue(2) + uintValue(0) + uintValue(6)), nested(intValue(2) + boolValue(true) + boolValue(true)),
         {}, {true, true}},
        {"three doors", nested(intValue(2) + uintValue(0) + uintValue(5)),
         nested(intValue(3) + boolValue(true) + boolValue(true) + boolValue(true)), {0, 5}, {true, true}},
        {"one door", nested(intValue(0)), nested(intValue(1) + boolValue(true)), {}, {true, false}},
    };
    for (const auto& misfit : misfits)
    {
        SCOPED_TRACE(misfit.what);
        DoveCote::Minigame other;
        loadXml(other, nested(boolValue(true) + boolValue(true) + "<float value=\"0.5\" />" + boolValue(true) +
                                     misfit.rope + boolValue(true) + misfit.doors));
        EXPECT_TRUE(other.entered);
        EXPECT_TRUE(other.solved);
        EXPECT_FLOAT_EQ(0.5f, other.skipProgress);
        EXPECT_TRUE(other.doveInside);
        EXPECT_TRUE(other.ropeHelpShown);
        EXPECT_EQ(misfit.keptRope, other.rope);
        EXPECT_EQ(misfit.keptDoors, other.doorClosed);
    }
}
}
