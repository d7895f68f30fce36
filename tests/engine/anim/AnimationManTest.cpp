/*
 * Checks how AnimationMan caches animations read from a mounted temporary directory. A name whose
 * file is absent or fails to parse gives null and is not remembered, so mending the file lets the
 * next get load it. reloadFile leaves an animation already cached untouched, and a name it sees
 * first loads afterwards.
 */
#include "engine/anim/AnimationConstant.h"
#include "engine/anim/AnimationMan.h"

#include "support/MountedTree.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::string constantText(const char* value)
{
    return std::string("<animation type=\"const\"><const type=\"float\">") + value + "</const></animation>";
}

// Assumes the animation is a float constant, as every file in these tests is written by
// constantText.
float valueOf(const boost::intrusive_ptr<Animation>& animation)
{
    return static_cast<const AnimationConstant<float>&>(*animation).getValue();
}
}

TEST(AnimationManTest, MissingOrBrokenAnimationsAreNullAndNotCached)
{
    TempDir dir;
    dir.write("anim/broken.anim", "<animation type=\"keys\"><const type=\"float\">1</const></animation>");
    MountedTree tree({dir.path()});
    AnimationMan animations;

    EXPECT_FALSE(animations.get("/anim/absent"));
    EXPECT_FALSE(animations.get("/anim/broken"));
    // The failed get cached nothing, so the next get reads this rewritten file.
    dir.write("anim/broken.anim", constantText("4"));
    const auto mended = animations.get("/anim/broken");
    ASSERT_TRUE(mended);
    EXPECT_EQ(valueOf(mended), 4.0f);
}

TEST(AnimationManTest, ReloadKeepsCachedAnimationsAndCachesNewOnes)
{
    TempDir dir;
    dir.write("anim/glow.anim", constantText("1"));
    MountedTree tree({dir.path()});
    AnimationMan animations;

    const auto cached = animations.get("/anim/glow");
    ASSERT_TRUE(cached);
    dir.write("anim/glow.anim", constantText("2"));
    animations.reloadFile("/anim/glow.anim");
    // Same pointer and old value 1: the reload neither swapped nor refilled the cached object.
    EXPECT_EQ(animations.get("/anim/glow"), cached);
    EXPECT_EQ(valueOf(cached), 1.0f);

    animations.reloadFile("/anim/absent.anim");
    EXPECT_FALSE(animations.get("/anim/absent"));

    dir.write("anim/late.anim", constantText("3"));
    animations.reloadFile("/anim/late.anim");
    const auto late = animations.get("/anim/late");
    ASSERT_TRUE(late);
    EXPECT_EQ(valueOf(late), 3.0f);
}
