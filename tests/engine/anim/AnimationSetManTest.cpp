#include "engine/anim/AnimationSetMan.h"

#include "support/MountedTree.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace
{
std::string setText(int tracks)
{
    std::string text = "<animation_set>";
    for (int i = 0; i < tracks; ++i)
        text += "<animation applier=\"alpha\" priority=\"0\" weight=\"1\" start=\"0\" looped=\"0\" type=\"const\">"
                "<const type=\"float\">0.5</const></animation>";
    return text + "</animation_set>";
}
}

TEST(AnimationSetManTest, ReloadRefillsCachedSetsInPlaceAndNeverTheDefault)
{
    TempDir dir;
    const std::string pulse = dir.write("sets/pulse.animset", setText(1));
    MountedTree tree({dir.path()});
    AnimationSetMan sets;

    const auto cached = sets.get("/sets/pulse");
    ASSERT_TRUE(cached);
    ASSERT_EQ(cached->getTracks().size(), 1u);

    dir.write("sets/pulse.animset", setText(2));
    sets.reloadFile("/sets/pulse.animset");
    EXPECT_EQ(sets.get("/sets/pulse"), cached);
    EXPECT_EQ(cached->getTracks().size(), 2u);

    // A file that is gone leaves the cached set as empty as the default, under the default's name.
    ASSERT_EQ(std::remove(pulse.c_str()), 0);
    sets.reloadFile("/sets/pulse.animset");
    EXPECT_EQ(sets.get("/sets/pulse"), cached);
    EXPECT_TRUE(cached->getTracks().empty());
    EXPECT_EQ(cached->getName().str(), "default");

    // A missing set cached by a reload is its own empty set: filling it later leaves the default alone.
    sets.reloadFile("/sets/late.animset");
    const auto late = sets.get("/sets/late");
    ASSERT_TRUE(late);
    EXPECT_NE(late, sets.getDefaultResource());
    dir.write("sets/late.animset", setText(1));
    sets.reloadFile("/sets/late.animset");
    EXPECT_EQ(sets.get("/sets/late"), late);
    EXPECT_EQ(late->getTracks().size(), 1u);
    EXPECT_TRUE(sets.getDefaultResource()->getTracks().empty());
    EXPECT_EQ(sets.getDefaultResource()->getName().str(), "default");
}
