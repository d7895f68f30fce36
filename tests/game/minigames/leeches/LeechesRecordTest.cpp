/*
 * Tests the leeches minigame record: reading a configuration fills the thrown flags, one false
 * flag per configured leech, and the minimum and maximum appear delays. appearDelayMs turns a raw
 * random draw into a delay inside that span. The saved XML of a record loads back into a fresh
 * record, except that a saved list whose length differs from the configured quantity comes back as
 * all false flags. Every record is built through ReadRecord, which puts the configuration text in
 * place before the record exists.
 */
#include "game/minigames/MinigameRecords.h"
#include "game/minigames/puzzles/frame/CountSetFlags.h"

#include "game/data/ProgressTestRig.h"
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
namespace Leeches = Gamecore::Minigames::Puzzles::Leeches;

// Wraps the leeches attributes in a whole configuration document with an onFinish script. For
// example, quantity="3" gives <config><leeches_puzzle><onFinish script="finish"/><leeches
// quantity="3"/></leeches_puzzle></config>.
std::string configuration(const std::string& attributes)
{
    return "<config><leeches_puzzle><onFinish script=\"finish\"/><leeches " + attributes +
           "/></leeches_puzzle></config>";
}

struct ReadRecord
{
    // Members are built in declaration order, so files already holds the configuration under the
    // minigame's path when record is constructed. The tests read record.loaded straight after
    // construction, with no separate load call.
    explicit ReadRecord(const std::string& file) : files({{"minigames/leeches/_config.xml", file}}) {}
    DataFiles files;
    Leeches::Minigame record;
};
}

TEST(LeechesRecordTest, TheConfigurationGivesTheLeechesAndTheirDelays)
{
    struct Case
    {
        const char* what;
        std::string attributes;
        bool loaded;
        std::size_t leeches;
        std::uint32_t min;
        std::uint32_t max;
    };
    // Quantities 0 and 10 both load, while 11 and -1 are refused with nothing kept. The case
    // without a maximum still keeps the quantity and minimum read before the failure, and its
    // maximum stays 0.
    const Case cases[] = {
        {"the sample's", "quantity=\"3\" appear_interval_min_ms=\"1500\" appear_interval_max_ms=\"4000\"", true, 3, 1500, 4000},
        {"ten leeches", "quantity=\"10\" appear_interval_min_ms=\"1\" appear_interval_max_ms=\"2\"", true, 10, 1, 2},
        {"no leeches", "quantity=\"0\" appear_interval_min_ms=\"1\" appear_interval_max_ms=\"2\"", true, 0, 1, 2},
        {"equal intervals", "quantity=\"2\" appear_interval_min_ms=\"700\" appear_interval_max_ms=\"700\"", true, 2, 700, 700},
        // What was read before the failure stays.
        {"no maximum", "quantity=\"3\" appear_interval_min_ms=\"1500\"", false, 3, 1500, 0},
        {"eleven leeches", "quantity=\"11\" appear_interval_min_ms=\"1500\" appear_interval_max_ms=\"4000\"", false, 0, 0, 0},
        {"a negative quantity", "quantity=\"-1\" appear_interval_min_ms=\"1500\" appear_interval_max_ms=\"4000\"", false, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const ReadRecord read(configuration(c.attributes));
        EXPECT_EQ(c.loaded, read.record.loaded);
        // The list must hold exactly the configured number of flags, all false, whether or not the
        // file loaded.
        EXPECT_EQ(std::vector<bool>(c.leeches, false), read.record.thrown);
        EXPECT_EQ(c.min, read.record.appearIntervalMin);
        EXPECT_EQ(c.max, read.record.appearIntervalMax);
        EXPECT_EQ(0u, Gamecore::Minigames::Puzzles::countSetFlags(read.record.thrown));
    }
    {
        // An empty configuration text loads nothing and leaves no leeches.
        const ReadRecord missing("");
        EXPECT_FALSE(missing.record.loaded);
        EXPECT_TRUE(missing.record.thrown.empty());
    }

    // The delays of the seeded generator lie from the minimum up to below the maximum; without a span
    // above the minimum every delay is the minimum.
    {
        const ReadRecord sample(configuration("quantity=\"3\" appear_interval_min_ms=\"1500\" appear_interval_max_ms=\"4000\""));
        Random::srand(7);
        bool low = false;
        bool high = false;
        for (int draw = 0; draw < 2000; ++draw)
        {
            // The raw draw goes in unscaled; over 2000 seeded draws every delay stays in
            // 1500..3999, and both ends of the span are reached.
            const std::uint32_t ms = sample.record.appearDelayMs(static_cast<unsigned int>(Random::rand()));
            ASSERT_GE(ms, 1500u);
            ASSERT_LE(ms, 3999u);
            low = low || ms < 1600;
            high = high || ms > 3900;
        }
        EXPECT_TRUE(low && high) << "the draws spread over the span";
        // The span is 4000 - 1500 = 2500. The expected values fit min + draw % span: draw 2499
        // gives 3999, and draw 2500 wraps to 1500.
        EXPECT_EQ(3999u, sample.record.appearDelayMs(2499));
        EXPECT_EQ(1500u, sample.record.appearDelayMs(2500));
    }
    // A maximum equal to or below the minimum leaves no span, so draws 0, 1 and 32767 all give the
    // minimum, 700.
    for (const char* attributes : {"quantity=\"3\" appear_interval_min_ms=\"700\" appear_interval_max_ms=\"700\"",
                                   "quantity=\"3\" appear_interval_min_ms=\"700\" appear_interval_max_ms=\"5\""})
    {
        SCOPED_TRACE(attributes);
        const ReadRecord flat(configuration(attributes));
        for (unsigned int draw : {0u, 1u, 32767u})
            EXPECT_EQ(700u, flat.record.appearDelayMs(draw));
    }
    // countSetFlags counts the true entries: {true, false, true} gives 2.
    EXPECT_EQ(2u, Gamecore::Minigames::Puzzles::countSetFlags({true, false, true}));
}

TEST(LeechesRecordTest, SavesTheThrownLeechesAndResetsAListOfAnotherLength)
{
    const std::string file = configuration("quantity=\"3\" appear_interval_min_ms=\"1500\" appear_interval_max_ms=\"4000\"");
    std::string saved;
    {
        ReadRecord read(file);
        // A fresh record saves the entered, solved and finished flags, then skip progress as a
        // float. After that comes a nested list holding the count 3 and one flag per leech.
        EXPECT_EQ(nested(boolValue(false) + boolValue(false) + boolValue(false) + "<float value=\"0\" />" +
                         nested(intValue(3) + boolValue(false) + boolValue(false) + boolValue(false))),
                  savedXml(read.record))
            << "a fresh game";
        read.record.entered = true;
        read.record.solved = true;
        read.record.skipProgress = 0.25f;
        read.record.thrown = {true, false, true};
        // The saved text is kept outside the scope, so the reload below starts from a record that
        // never saw these values.
        saved = savedXml(read.record);
    }
    EXPECT_EQ(nested(boolValue(true) + boolValue(true) + boolValue(false) + "<float value=\"0.25\" />" +
                     nested(intValue(3) + boolValue(true) + boolValue(false) + boolValue(true))),
              saved)
        << "entered, solved, finished, skip progress, thrown";
    {
        // The reload uses the same three-leech configuration, so the saved list of three flags is
        // taken as it is.
        ReadRecord loaded(file);
        loadXml(loaded.record, saved);
        EXPECT_EQ((std::vector<bool>{true, false, true}), loaded.record.thrown);
        EXPECT_TRUE(loaded.record.solved);
        EXPECT_FLOAT_EQ(0.25f, loaded.record.skipProgress);
    }
    // Saved lists of 2 and of 4 flags do not match the configured 3. Each comes back as three
    // false flags, while the other saved fields still load.
    for (const std::string& thrown : {nested(intValue(2) + boolValue(true) + boolValue(true)),
                                      nested(intValue(4) + boolValue(true) + boolValue(true) + boolValue(true) +
                                             boolValue(true))})
    {
        ReadRecord loaded(file);
        loadXml(loaded.record,
                nested(boolValue(true) + boolValue(false) + boolValue(true) + "<float value=\"0.5\" />" + thrown));
        EXPECT_EQ((std::vector<bool>{false, false, false}), loaded.record.thrown);
        EXPECT_TRUE(loaded.record.entered);
        EXPECT_TRUE(loaded.record.finished);
        EXPECT_FLOAT_EQ(0.5f, loaded.record.skipProgress);
    }
}
