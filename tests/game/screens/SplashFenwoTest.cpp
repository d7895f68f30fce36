/*
 * Runs one splash logo through the process-wide start-up frames, and then a second splash after
 * those frames are used up. The first splash holds its logo animation at time 0 for
 * startupFrameCount updates and adds its sound on the last of them. After that, each
 * quarter-second update advances the animation until the one-second set ends. Once the counter
 * reaches zero, a later splash animates on its first update and adds no sound. A fresh animation
 * manager with the logo's files unmounted shows that the empty default set ends almost at once.
 */
#include "game/screens/SplashFenwo.h"

#include "engine/anim/AnimationSetInst.h"
#include "engine/anim/AnimationSetMan.h"
#include "engine/render/RenderWnd.h"
#include "engine/scene/SceneObject2d.h"
#include "engine/scene/SceneTestRig.h"
#include "engine/sound/SoundFx.h"
#include "engine/sound/SoundSystemAL.h"
#include "engine/sound/SoundThread.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>
#include <physfs.h>

#include <memory>

namespace
{
struct FakeWindow : RenderWnd
{
    // The fake window reports a 1024 x 768 client area and draws nothing.
    FakeWindow() { onResize(1024, 768); }
    bool begin() override { return true; }
    void end() override {}
    void setCursorPos(int, int) override {}
    void showCursor(bool) override {}
    // Resizes go through onResize, so size queries see the new client size.
    void setClientSize(unsigned width, unsigned height) override { onResize(width, height); }
};

// The logo's files added in front of the tree that the scene rig mounted.
struct LogoFiles
{
    const std::string folder = MW_TEST_DATA_DIR "/splash";
    // PHYSFS_mount returns nonzero on success. A zero last argument puts this folder in front of
    // the search path.
    LogoFiles() { EXPECT_NE(0, PHYSFS_mount(folder.c_str(), nullptr, 0)); }
    // Unmounting on destruction means that resetting logoFiles takes the logo's files away.
    ~LogoFiles() { PHYSFS_unmount(folder.c_str()); }
};
} // namespace

// The start-up frames belong to the process, so the whole story of the run is one test.
TEST(SplashFenwoTest, FirstLogoWaitsTheStartupFramesWithItsSoundAndALaterOneStartsAtOnceSilently)
{
    SceneTestRig rig;
    // Created after the rig, so its folder is mounted on top of the rig's tree.
    std::unique_ptr<LogoFiles> logoFiles(new LogoFiles);
    SoundSystemAL::instance();
    SoundThread effects(Platform::steadyClock(), SoundThread::Worker::None);
    std::unique_ptr<AnimationSetMan> sets(new AnimationSetMan);
    AnimationSetMan* previousSets = animationSetMan;
    // The splash reads its sets through the global, so the old pointer is kept and restored at the
    // end.
    animationSetMan = sets.get();
    boost::intrusive_ptr<FakeWindow> window(new FakeWindow);

    {
        SplashFenwo first(*window, effects);
        // The logo is stretched to the whole 1024 x 768 window rather than sized from its picture.
        EXPECT_EQ(1024.0f, first.getLogo().getWidth());
        EXPECT_EQ(768.0f, first.getLogo().getHeight());
        EXPECT_FALSE(first.getLogo().isAutoWidth());
        EXPECT_TRUE(first.getLogoInstance().playing);
        const std::size_t soundsBefore = soundFxList().size();
        for (int frame = 1; frame <= SplashFenwo::startupFrameCount; ++frame)
        {
            EXPECT_FALSE(first.update(0.25)) << "frame " << frame;
            EXPECT_EQ(0.0, first.getLogoInstance().getTime()) << "frame " << frame;
            // The sound list grows by exactly one, and only on the last start-up frame.
            EXPECT_EQ(soundsBefore + (frame == SplashFenwo::startupFrameCount ? 1 : 0), soundFxList().size())
                << "the sound starts with the last start-up frame, frame " << frame;
        }
        EXPECT_FALSE(first.update(0.25));
        EXPECT_DOUBLE_EQ(0.25, first.getLogoInstance().getTime());
        // The tolerance is one step of an 8-bit alpha.
        EXPECT_NEAR(0.25f, first.getLogo().getAlpha(), 1.0f / 255) << "the logo set drives the object";
        EXPECT_FALSE(first.update(0.25));
        EXPECT_FALSE(first.update(0.25));
        // Four updates of 0.25 s complete the one-second set.
        EXPECT_TRUE(first.update(0.25)) << "the one-second set ends with its fourth quarter";
        EXPECT_FALSE(first.getLogoInstance().playing);
    }
    // The counter belongs to the process, so the first splash used up every start-up frame.
    EXPECT_EQ(0, SplashFenwo::remainingStartupFrames());

    {
        const std::size_t soundsBefore = soundFxList().size();
        SplashFenwo second(*window, effects);
        EXPECT_FALSE(second.update(0.25));
        EXPECT_DOUBLE_EQ(0.25, second.getLogoInstance().getTime());
        // A splash that does not wait for start-up frames adds no sound.
        EXPECT_EQ(soundsBefore, soundFxList().size());
    }

    // Without its file the logo plays the empty default set, which ends at once.
    logoFiles.reset();
    // A new manager drops any set loaded from the logo's files, which are now unmounted.
    sets.reset(new AnimationSetMan);
    animationSetMan = sets.get();
    {
        SplashFenwo missing(*window, effects);
        int updates = 1;
        // The cap of 10 updates stops a splash that never ends from hanging the test.
        while (!missing.update(0.25) && updates < 10)
            ++updates;
        EXPECT_LT(updates, 3);
    }
    animationSetMan = previousSets;
    // The effects started here stay in the global list unless it is cleared.
    soundFxList().clear();
}
