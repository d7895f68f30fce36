/*
 * Tests readMinigameConfig, which loads a minigame's XML file from the mounted tree, finds the
 * root's child named after the minigame and passes a MinigameConfig to a reader the caller
 * supplies. The tests expect false when the file is missing, empty or unparsable, when that child
 * is absent, when any value the reader asks for breaks a rule, or when the reader throws. The
 * fixture writes each file into a temporary folder mounted as the tree. One reader fills Values
 * field by field, so the fields still at their defaults show where reading stopped.
 */
#include "game/minigames/MinigameConfig.h"

#include "support/MountedTree.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <stdexcept>
#include <string>

namespace
{
using Gamecore::Minigames::MinigameConfig;
using Gamecore::Minigames::readMinigameConfig;

// What a record reads from its file, in reading order; each value stays as read when a later one fails.
struct Values
{
    // -1 and the empty string are never produced by a successful read in these tests, so a field
    // left at its default was never reached.
    double delay = -1.0;
    int min = -1;
    int max = -1;
    std::string onEnter;
    double timer = -1.0;
};

struct MinigameConfigTest : ::testing::Test
{
    TempDir temp;
    // The tree is mounted on the temporary folder, so a file written by temp.write is found under
    // the same relative path.
    MountedTree tree{{temp.path()}};

    // Reads "minigames/hex_bones/_config.xml" as a record reads it: a delay, a range, a script and a
    // value addressed by path.
    bool read(const std::string& text, Values& values)
    {
        temp.write("minigames/hex_bones/_config.xml", text);
        return readMinigameConfig("minigames/hex_bones/_config.xml", "hex_bones", [&values](const MinigameConfig& config) {
            // The last argument decides whether 0 is accepted. The delay passes true and reads
            // ms="0" as 0.0, while the timer passes false, so seconds="0" fails the read.
            values.delay = MinigameConfig::duration(TiXmlExt::childElement(config.root(), "delay"), "ms", true);
            const MinigameConfig::Range range = MinigameConfig::range(TiXmlExt::childElement(config.root(), "rolls"));
            values.min = range.min;
            values.max = range.max;
            // The script path is joined to the file's folder, so "scripts/../enter" becomes
            // "minigames/hex_bones/enter". An absent element gives an empty optional and is read
            // here as "". An element without a script attribute fails instead.
            values.onEnter = config.script("onEnter").value_or("");
            // Read last, from a path searched through the whole document. If the path selects
            // nothing, the read fails.
            values.timer = MinigameConfig::duration(config.select("//hex_bones/cleaning/timer_success"), "seconds", false);
        });
    }
};

const std::string head = "<config><hex_bones>";
const std::string tail = "<cleaning><timer_success seconds=\"2.5\"/></cleaning></hex_bones></config>";

TEST_F(MinigameConfigTest, AValidFileIsReadCompletely)
{
    Values values;
    EXPECT_TRUE(read(head + "<delay ms=\"0\"/><rolls min=\"2\" max=\"2\"/><onEnter script=\"scripts/../enter\"/>" + tail,
        values));
    EXPECT_DOUBLE_EQ(0.0, values.delay) << "0 means no delay";
    EXPECT_EQ(2, values.min);
    EXPECT_EQ(2, values.max);
    EXPECT_EQ("minigames/hex_bones/enter", values.onEnter) << "joined to the file's folder";
    EXPECT_DOUBLE_EQ(2.5, values.timer);
}

TEST_F(MinigameConfigTest, AnyFailureRejectsTheFileAndKeepsTheValuesReadBefore)
{
    struct Case
    {
        const char* what;
        std::string text;
        double delay; // the values read before the failure
        int max;
        const char* onEnter;
    };
    const std::string rolls = "<rolls min=\"1\" max=\"3\"/>";
    // Each expected value was read before the failure. For "max below min", the delay reads 10 and
    // the rolls then fail, so max stays -1. For "path selects nothing", delay, range and script
    // all succeed, and only the timer is missing.
    const Case cases[] = {
        {"negative duration", head + "<delay ms=\"-5\"/>" + rolls + tail, -1.0, -1, ""},
        {"endless duration", head + "<delay ms=\"inf\"/>" + rolls + tail, -1.0, -1, ""},
        {"max below min", head + "<delay ms=\"10\"/><rolls min=\"4\" max=\"3\"/>" + tail, 10.0, -1, ""},
        {"max of 0", head + "<delay ms=\"10\"/><rolls min=\"0\" max=\"0\"/>" + tail, 10.0, -1, ""},
        {"script without path", head + "<delay ms=\"10\"/>" + rolls + "<onEnter/>" + tail, 10.0, 3, ""},
        {"zero duration where none is allowed",
            head + "<delay ms=\"1\"/>" + rolls + "<cleaning><timer_success seconds=\"0\"/></cleaning></hex_bones></config>",
            1.0, 3, ""},
        {"path selects nothing", head + "<delay ms=\"1\"/>" + rolls + "<onEnter script=\"e\"/></hex_bones></config>", 1.0,
            3, "minigames/hex_bones/e"},
        {"non-numeric value", head + "<delay ms=\"soon\"/>" + rolls + tail, -1.0, -1, ""},
        {"missing root child", "<config><hexbones/></config>", -1.0, -1, ""},
        {"parse error", "<config><hex_bones>", -1.0, -1, ""},
        {"empty file", "", -1.0, -1, ""},
    };
    for (const Case& c : cases)
    {
        Values values;
        EXPECT_FALSE(read(c.text, values)) << c.what;
        EXPECT_DOUBLE_EQ(c.delay, values.delay) << c.what;
        EXPECT_EQ(c.max, values.max) << c.what;
        EXPECT_EQ(c.onEnter, values.onEnter) << c.what;
        // The timer is read last, so no failing case ever reaches it.
        EXPECT_DOUBLE_EQ(-1.0, values.timer) << c.what;
    }
}

TEST_F(MinigameConfigTest, AMissingFileIsAFailedRead)
{
    Values values;
    EXPECT_FALSE(readMinigameConfig("minigames/none/_config.xml", "none", [](const MinigameConfig&) {}));
}

TEST_F(MinigameConfigTest, WhateverARecordsOwnReaderThrowsIsAFailedRead)
{
    temp.write("minigames/rats/_config.xml", "<config><rats_puzzle><rat/></rats_puzzle></config>");
    int read = 0;
    EXPECT_FALSE(readMinigameConfig("minigames/rats/_config.xml", "rats_puzzle", [&read](const MinigameConfig&) {
        ++read;
        throw std::runtime_error("a rule of the record's own");
    }));
    EXPECT_FALSE(readMinigameConfig("minigames/rats/_config.xml", "rats_puzzle", [](const MinigameConfig&) {
        throw std::out_of_range("an index past a table");
    }));
    // Both a std::runtime_error and a std::out_of_range from the reader turn into false rather
    // than leaving readMinigameConfig. The count shows the first reader ran exactly once.
    EXPECT_EQ(read, 1);
}

TEST_F(MinigameConfigTest, AnAbsentOptionalScriptIsNone)
{
    temp.write("minigames/piano/_config.xml", "<config><piano/></config>");
    bool absent = false;
    EXPECT_TRUE(readMinigameConfig("minigames/piano/_config.xml", "piano", [&absent](const MinigameConfig& config) {
        // script returns an optional that is empty when the file has no element of that name.
        absent = !config.script("onExit");
    }));
    EXPECT_TRUE(absent);
}
}
