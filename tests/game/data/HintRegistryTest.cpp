/*
 * Tests hint keys and the HintRegistry. A key parses only when it has at least three
 * slash-separated parts and does not start with a slash. The registry keeps enabled hints by group
 * and moves a hint to the used set once it is used. The tests check ordering, duplicate handling,
 * loading of odd archives, and that saving after loading gives the same archive.
 */
#include "game/data/HintRegistry.h"

#include "ProgressTestRig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Gamecore::HintDesc;
using Gamecore::HintRegistry;

// Turns a key into a HintDesc and throws for a key that does not parse, so a test never works with
// an empty optional.
HintDesc hint(const std::string& key)
{
    const boost::optional<HintDesc> desc = Gamecore::hintDescFromKey(key);
    if (!desc)
        throw std::invalid_argument("not a hint key: " + key);
    return *desc;
}

std::vector<std::string> texts(const std::vector<HintDesc>& hints)
{
    std::vector<std::string> result;
    for (const HintDesc& desc : hints)
        result.push_back(desc.text.str());
    return result;
}
} // namespace

TEST(HintKeyTest, AKeySplitsIntoGroupSectionAndText)
{
    struct Case
    {
        const char* key;
        const char* group;
        const char* section;
    };
    // Section is every part but the last, and group every part but the last two:
    // "hints/square/stall/find" gives "hints/square" and "hints/square/stall". "a/b" has too few
    // parts, and a leading slash rejects the key.
    const Case cases[] = {
        {"a/b/c", "a", "a/b"},
        {"hints/square/stall/find", "hints/square", "hints/square/stall"},
        {"a/b", nullptr, nullptr},
        {"/ab", nullptr, nullptr},
        {"/a/b", nullptr, nullptr},
        {"abc", nullptr, nullptr},
        {"", nullptr, nullptr},
    };
    for (const Case& c : cases)
    {
        const boost::optional<HintDesc> desc = Gamecore::hintDescFromKey(c.key);
        ASSERT_EQ(c.group != nullptr, static_cast<bool>(desc)) << c.key;
        if (!desc)
            continue;
        EXPECT_EQ(c.group, desc->group.str()) << c.key;
        EXPECT_EQ(c.section, desc->section.str()) << c.key;
        EXPECT_EQ(c.key, desc->text.str()) << c.key;
    }
}

// Enabling the same hint twice adds no second entry, and one disable removes it.
TEST(HintRegistryTest, EnablingAHintTwiceKeepsOneEntry)
{
    HintRegistry registry;
    registry.enableHint(hint("hr/twice/x"));
    registry.enableHint(hint("hr/twice/x"));
    EXPECT_EQ(1u, registry.getEnabledHints().size());
    registry.disableHint(hint("hr/twice/x"));
    EXPECT_TRUE(registry.getEnabledHints().empty());
}

TEST(HintRegistryTest, GroupsFollowTheOrderOfTheirNamesAndHintsTheirEnabling)
{
    // The group "hra" is interned before "hrd", so it comes first although enabled later.
    (void)HintDesc::Key("hra");
    (void)HintDesc::Key("hrd");
    HintRegistry registry;
    registry.enableHint(hint("hrd/e/f"));
    registry.enableHint(hint("hra/b/c1"));
    registry.enableHint(hint("hra/b/c2"));

    ASSERT_EQ(2u, registry.countEnabledGroups());
    EXPECT_EQ("hra", registry.getEnabledHintGroup(0).str());
    EXPECT_EQ("hrd", registry.getEnabledHintGroup(1).str());
    EXPECT_THROW(registry.getEnabledHintGroup(2), HintRegistry::NoSuchGroup);
    // Within a group, hints come in the order they were enabled.
    EXPECT_EQ((std::vector<std::string>{"hra/b/c1", "hra/b/c2"}), texts(registry.getEnabledHints(HintDesc::Key("hra"))));
    EXPECT_EQ((std::vector<std::string>{"hrd/e/f"}), texts(registry.getEnabledHints(HintDesc::Key("hrd"))));
}

// Using a hint that is not enabled is ignored. Using an enabled one moves it out of the enabled
// list, and a group with no enabled hints is no longer counted.
TEST(HintRegistryTest, OnlyAnEnabledHintCanBeUsed)
{
    HintRegistry registry;
    registry.enableHint(hint("hr/use/a"));
    registry.useHint(hint("hr/use/b"));
    EXPECT_FALSE(registry.isAnyHintUsed());
    EXPECT_TRUE(registry.getUsedHints().empty());
    EXPECT_EQ(1u, registry.getEnabledHints().size());

    registry.useHint(hint("hr/use/a"));
    EXPECT_TRUE(registry.isAnyHintUsed());
    EXPECT_TRUE(registry.isHintUsed(hint("hr/use/a")));
    EXPECT_TRUE(registry.getEnabledHints().empty());
    EXPECT_EQ(0u, registry.countEnabledGroups());
}

// isAnyHintUsed keeps remembering a use even after disabling clears that hint's own used mark.
TEST(HintRegistryTest, AUsedHintComesBackOnlyAfterItIsDisabled)
{
    HintRegistry registry;
    registry.enableHint(hint("hr/again/a"));
    registry.useHint(hint("hr/again/a"));
    registry.enableHint(hint("hr/again/a"));
    EXPECT_TRUE(registry.getEnabledHints().empty()) << "a given hint is not offered again";

    registry.disableHint(hint("hr/again/a"));
    EXPECT_FALSE(registry.isHintUsed(hint("hr/again/a")));
    registry.enableHint(hint("hr/again/a"));
    EXPECT_EQ(1u, registry.getEnabledHints().size());
    EXPECT_TRUE(registry.isAnyHintUsed()) << "stays set";
}

// The archive holds the enabled hints as a count followed by a group key and a hint per entry,
// then the used hints as a count and hints, then the any-used flag. Each hint is written as its
// group, section and text names.
TEST(HintRegistryTest, SavesTheEnabledHintsByGroupThenTheUsedOnes)
{
    HintRegistry registry;
    registry.enableHint(hint("hrx/s/one"));
    registry.enableHint(hint("hrx/s/two"));
    registry.useHint(hint("hrx/s/one"));

    const std::string one =
        nested(nameValue("hrx") + nameValue("hrx/s") + nameValue("hrx/s/one"));
    const std::string two =
        nested(nameValue("hrx") + nameValue("hrx/s") + nameValue("hrx/s/two"));
    const std::string saved = savedXml(registry);
    EXPECT_EQ(nested(nested(intValue(1) + nameValue("hrx") + two) + nested(intValue(1) + one) + boolValue(true)), saved);

    HintRegistry loaded;
    loadXml(loaded, saved);
    EXPECT_TRUE(loaded.isHintUsed(hint("hrx/s/one")));
    EXPECT_EQ((std::vector<std::string>{"hrx/s/two"}), texts(loaded.getEnabledHints(HintDesc::Key("hrx"))));
    EXPECT_TRUE(loaded.isAnyHintUsed());
    EXPECT_EQ(saved, savedXml(loaded));
}

TEST(HintRegistryTest, LoadingFilesEachHintByItsOwnRules)
{
    // The loaded enabled list has three entries: a under the foreign group hrz, a again under hry,
    // and b under hry although b is also listed as used.
    const std::string a = nested(nameValue("hry") + nameValue("hry/s") + nameValue("hry/s/a"));
    const std::string b = nested(nameValue("hry") + nameValue("hry/s") + nameValue("hry/s/b"));
    // "a" under a foreign group key and twice, "b" both enabled and used.
    HintRegistry registry;
    loadXml(registry,
        nested(nested(intValue(3) + nameValue("hrz") + a + nameValue("hry") + a + nameValue("hry") + b) +
               nested(intValue(2) + b + b) + boolValue(false)));
    // Loading keeps one copy of a, filed under its own group hry, and leaves b out of the enabled
    // hints because b is used; the two used copies of b collapse into one.
    EXPECT_EQ(1u, registry.countEnabledGroups());
    EXPECT_EQ((std::vector<std::string>{"hry/s/a"}), texts(registry.getEnabledHints(HintDesc::Key("hry"))));
    EXPECT_EQ(1u, registry.getUsedHints().size());
    registry.disableHint(hint("hry/s/a"));
    EXPECT_TRUE(registry.getEnabledHints().empty()) << "filed under its own group, so it can be found";
}
