/*
 * Exercises the ResourceMan base through TextMan, a subclass whose loaders record every attempt:
 * how names are normalized into one cache key, the order in which loaders are tried, and how
 * cached objects are released. Each get normalizes the name and returns the cached object if there
 * is one. Otherwise it walks the loaders in the order addLoader registered them, giving each its
 * by-path function first and then, when a file with that extension exists in the mounted tree, its
 * from-memory function; the first non-null result is cached. The fixture writes its files into a
 * temporary folder that it mounts before any test runs.
 */
#include "engine/resources/ResourceMan.h"

#include "engine/core/IntrusivePtrBase.h"
#include "support/MountedTree.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Deriving from IntrusivePtrBase gives the reference count that the release tests read through
// referenceCount().
struct Text : IntrusivePtrBase
{
    Text(std::string name, std::string content) : name(std::move(name)), content(std::move(content)) {}
    std::string name;
    std::string content;
};

// Text resources: ".bad" files decode unless they start with "corrupt", ".txt" files always decode.
// A by-path loader for ".bad" answers only names under "/bypath". Every attempt is recorded.
class TextMan : public ResourceMan<Text, TextMan>
{
public:
    TextMan()
    {
        // Registered first, so '.bad' is tried before '.txt'; either function returns nullptr to
        // pass the name on to the next attempt.
        addLoader("bad",
            [this](const std::string& name, const char* data, std::size_t size) -> Ptr {
                attempts.push_back("memory " + name + ".bad");
                std::string content(data, size);
                // compare(0, 7, ...) matches only content that starts with "corrupt"; shorter
                // content, such as an empty file, compares unequal and decodes.
                if (content.compare(0, 7, "corrupt") == 0)
                    return nullptr;
                return Ptr(new Text(name, content));
            },
            [this](const std::string& name, const std::string& path) -> Ptr {
                attempts.push_back("path " + path);
                // The name arrives normalized with its leading slash, so "bypath/thing" given to
                // get reaches here as "/bypath/thing"; this loader needs no file at all.
                if (name.compare(0, 8, "/bypath/") != 0)
                    return nullptr;
                return Ptr(new Text(name, "by path"));
            });
        // '.txt' has no by-path function (nullptr), so it is only read from memory, and its loader
        // never declines.
        addLoader("txt",
            [this](const std::string& name, const char* data, std::size_t size) -> Ptr {
                attempts.push_back("memory " + name + ".txt");
                return Ptr(new Text(name, std::string(data, size)));
            },
            nullptr);
    }

    std::vector<std::string> attempts;
};

struct ResourceManTest : ::testing::Test
{
    ResourceManTest()
    {
        dir.write("menu/logo.txt", "logo");
        dir.write("menu/shadowed.bad", "from bad");
        dir.write("menu/shadowed.txt", "from txt");
        dir.write("menu/broken.bad", "corrupt bytes");
        dir.write("menu/broken.txt", "fallback");
        dir.write("menu/empty.txt", "");
    }

    TempDir dir;
    // Declared after dir so the folder exists when it is mounted; the constructor body then fills
    // it before any test calls get.
    MountedTree tree{{dir.path()}};
    TextMan man;
};
}

TEST(NormalizeResourceName, GivesOneCanonicalSpelling)
{
    // Backslashes become slashes, letters fold to lower case, '.' and 'dir/..' drop out, a '..' at
    // the top is discarded and a leading slash is added.
    const std::pair<const char*, const char*> cases[] = {
        {"..\\Menu\\Logo", "/menu/logo"},
        {"Menu/./Logo", "/menu/logo"},
        {"/menu/logo", "/menu/logo"},
        {"./menu/sub/../logo", "/menu/logo"},
        {"Textures\\Hud\\Bottle", "/textures/hud/bottle"},
        {"/A/B/C", "/a/b/c"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(normalizeResourceName(c.first), c.second) << c.first;
}

TEST_F(ResourceManTest, SpellingsOfOneNameShareOneCachedObject)
{
    TextMan::Ptr first = man.get("..\\Menu\\Logo");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->content, "logo");
    EXPECT_EQ(first->name, "/menu/logo");
    EXPECT_EQ(man.get("Menu/./Logo"), first);
    EXPECT_EQ(man.get("/menu/logo"), first);
    EXPECT_EQ(man.get("/MENU/LOGO"), first);
    // Only the first spelling loaded anything: the by-path '.bad' attempt, then logo.txt from
    // memory, since there is no logo.bad to read.
    EXPECT_EQ(man.attempts,
        (std::vector<std::string>{"path /menu/logo.bad", "memory /menu/logo.txt"}));
}

TEST_F(ResourceManTest, LoadersAreTriedInOrderByPathThenFromMemory)
{
    // The by-path loader declines, then shadowed.bad decodes, so shadowed.txt is never read.
    EXPECT_EQ(man.get("menu/shadowed")->content, "from bad");
    EXPECT_EQ(man.attempts,
        (std::vector<std::string>{"path /menu/shadowed.bad", "memory /menu/shadowed.bad"}));

    man.attempts.clear();
    // broken.bad starts with "corrupt", so its memory loader returns null and the search moves on
    // to broken.txt.
    EXPECT_EQ(man.get("menu/broken")->content, "fallback");
    EXPECT_EQ(man.attempts, (std::vector<std::string>{
        "path /menu/broken.bad", "memory /menu/broken.bad", "memory /menu/broken.txt"}));

    man.attempts.clear();
    // The by-path loader accepts names under /bypath/ without any file, so nothing else is tried.
    EXPECT_EQ(man.get("bypath/thing")->content, "by path");
    EXPECT_EQ(man.attempts, (std::vector<std::string>{"path /bypath/thing.bad"}));
}

TEST_F(ResourceManTest, EmptyFileIsHandedToTheLoader)
{
    // A zero-byte file still counts as found and reaches the '.txt' loader with size 0.
    TextMan::Ptr empty = man.get("menu/empty");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->content, "");
}

TEST_F(ResourceManTest, MissingNameIsNullEvenWithADefault)
{
    TextMan::Ptr fallback(new Text("default", "default"));
    man.setDefaultResource(fallback);
    // The default resource is kept for callers to ask for; get does not fall back to it.
    EXPECT_EQ(man.get("menu/nothing"), nullptr);
    EXPECT_EQ(man.getDefaultResource(), fallback);
    // A miss is not cached: the next get tries the loaders again.
    man.attempts.clear();
    EXPECT_EQ(man.get("menu/nothing"), nullptr);
    // Only the by-path attempt appears, because no file of either extension exists for this name.
    EXPECT_EQ(man.attempts, std::vector<std::string>{"path /menu/nothing.bad"});
}

TEST_F(ResourceManTest, ReleaseUnusedKeepsHeldResourcesAndDropsTheRest)
{
    TextMan::Ptr held = man.get("menu/logo");
    man.get("menu/shadowed");
    // Two references, held's and the cache's; shadowed has no holder outside the cache.
    ASSERT_EQ(held->referenceCount(), 2);

    // Drops every cached object whose only reference is the cache's own, here shadowed.
    man.releaseUnused();
    EXPECT_EQ(held->referenceCount(), 2) << "still cached";
    EXPECT_EQ(man.get("menu/logo"), held);

    man.attempts.clear();
    TextMan::Ptr reloaded = man.get("menu/shadowed");
    EXPECT_FALSE(man.attempts.empty()) << "loaded again from the tree";
    EXPECT_EQ(reloaded->content, "from bad");
}

// What a screen loads goes when it closes: only what was cached after its mark and nothing else holds.
TEST_F(ResourceManTest, ReleaseUnusedSinceAMarkKeepsWhatCameBeforeAndWhatIsStillHeld)
{
    TextMan::Ptr before = man.get("menu/logo");
    before.reset();
    // logo was cached before the mark and is already unheld, so releases since the mark must still
    // leave it alone.
    const std::uint64_t mark = man.loadMark();
    TextMan::Ptr shared = man.get("menu/shadowed");
    TextMan::Ptr alone = man.get("menu/broken");
    alone.reset();

    // Of the two loaded after the mark, only broken is dropped, because shared still holds the
    // other.
    man.releaseUnusedSince(mark);
    man.attempts.clear();
    EXPECT_EQ(man.get("menu/logo")->content, "logo");
    EXPECT_EQ(man.get("menu/shadowed"), shared) << "held by another user: still cached";
    EXPECT_EQ(man.attempts, std::vector<std::string>()) << "neither is loaded again";

    const TextMan::Ptr again = man.get("menu/broken");
    // Three attempts: the by-path '.bad', the corrupt broken.bad in memory, then broken.txt.
    EXPECT_EQ(man.attempts.size(), 3u) << "loaded again from the tree";
    EXPECT_EQ(again->content, "fallback");

    // Once its last other user lets go, the next release drops it too.
    shared.reset();
    man.releaseUnusedSince(mark);
    man.attempts.clear();
    man.get("menu/shadowed");
    EXPECT_FALSE(man.attempts.empty());
}

TEST_F(ResourceManTest, ReleaseDropsOneNameInAnySpelling)
{
    TextMan::Ptr held = man.get("menu/logo");
    // Any spelling works because release normalizes the name as get does; the cache's reference
    // goes, leaving held as the only one.
    man.release("MENU\\LOGO");
    EXPECT_EQ(held->referenceCount(), 1);
    TextMan::Ptr again = man.get("menu/logo");
    EXPECT_NE(again, held);
    // Releasing a name that was never cached is allowed and changes nothing.
    man.release("menu/never-loaded");
}

TEST_F(ResourceManTest, ResourcesOutliveTheManagerWhileHeld)
{
    TextMan::Ptr held;
    TextMan::Ptr fallback(new Text("default", "default"));
    {
        TextMan local;
        local.setDefaultResource(fallback);
        held = local.get("menu/logo");
        // While local lives it holds one reference to each of held and fallback; destroying it
        // gives them back, leaving only the test's.
        EXPECT_EQ(held->referenceCount(), 2);
        EXPECT_EQ(fallback->referenceCount(), 2);
    }
    EXPECT_EQ(held->referenceCount(), 1);
    EXPECT_EQ(fallback->referenceCount(), 1);
}
