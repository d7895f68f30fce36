/*
 * Checks a splash that fades a picture in, holds it and fades it out, over a 1024 x 768 fake
 * window. It covers centring on each update, half-second alpha steps, time left over from one
 * phase carrying into the next, and a splash with no fade time. update() returns true once the
 * splash has finished. The fade-in, hold and fade-out remainders are read back to show which phase
 * the splash is in.
 */
#include "game/screens/SplashStatic.h"

#include "engine/render/MeshComponent.h"
#include "engine/render/RenderWnd.h"
#include "engine/render/TextureInst.h"
#include "engine/scene/SceneObject2d.h"
#include "engine/scene/SceneTestRig.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct FakeWindow : RenderWnd
{
    FakeWindow() { onResize(1024, 768); }
    bool begin() override { return true; }
    void end() override {}
    void setCursorPos(int, int) override {}
    void showCursor(bool) override {}
    void setClientSize(unsigned width, unsigned height) override { onResize(width, height); }
};

// A splash of a 100 x 50 picture that fades for 1 s and holds for 2 s, on a 1024 x 768 window.
struct SplashStaticTest : ::testing::Test
{
    SceneTestRig rig;
    boost::intrusive_ptr<FakeWindow> window{new FakeWindow};
    // Arguments are the window, the background colour, the 100 x 50 picture's texture, 1 s of fade
    // and 2 s of hold.
    SplashStatic splash{*window, 0xFF102030u, rig.picture("splash/picture", 100, 50)->getTexture(), 1.0, 2.0};

    float alpha() const { return splash.getPicture().getAlpha(); }
};
} // namespace

TEST_F(SplashStaticTest, StartsTransparentAndCentresThePictureEveryUpdate)
{
    EXPECT_EQ(0.0f, alpha());
    // The mesh's alpha follows the object's alpha.
    EXPECT_EQ(0.0f, splash.getPicture().getMeshComponent()->getAlpha());
    splash.update(0.0);
    // Centred: ((1024 - 100) / 2, (768 - 50) / 2) = (462, 359).
    EXPECT_EQ(Math::Vector3(462.0f, 359.0f, 0.0f), splash.getPicture().getPosition());
    window->setClientSize(800, 600);
    splash.update(0.0);
    // After a resize, the next update centres again: ((800 - 100) / 2, (600 - 50) / 2) = (350,
    // 275).
    EXPECT_EQ(Math::Vector3(350.0f, 275.0f, 0.0f), splash.getPicture().getPosition());
}

TEST_F(SplashStaticTest, FadesInHoldsAndFadesOutInHalfSecondSteps)
{
    // The 4 s total takes 8 steps of 0.5 s: two fading in, four holding and two fading out. The
    // eighth step leaves the fade-out at exactly 0 without finishing.
    const std::vector<float> expected = {0.5f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.5f, 0.0f};
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_FALSE(splash.update(0.5)) << "update " << i + 1;
        EXPECT_FLOAT_EQ(expected[i], alpha()) << "update " << i + 1;
        EXPECT_FLOAT_EQ(expected[i], splash.getPicture().getMeshComponent()->getAlpha()) << "update " << i + 1;
    }
    // The second update left the fade-in at exactly 0 and still counted as fading in.
    EXPECT_TRUE(splash.update(0.5));
    // A ninth update finished the splash, and a further one still reports it finished.
    EXPECT_TRUE(splash.update(0.5)) << "a finished splash stays finished";
}

TEST_F(SplashStaticTest, TimeLeftOverFromAPhaseRunsOnIntoTheNext)
{
    // Each case lists the steps applied in order and the state expected after them.
    struct Case
    {
        std::vector<double> steps;
        float alpha;
        bool inFadeIn;
        boost::optional<double> holdLeft;
        double fadeOutLeft;
        bool finished;
    };
    // 1.5 s is 1 s of fade-in plus 0.5 s into the hold, leaving 1.5 s of it. 3.5 s reaches 0.5 s
    // into the fade-out, and 3.25 s reaches 0.25 s into it (alpha 0.75). At 4.0 s the fade-out is
    // 0 but unfinished, and 4.5 s overshoots to -0.5 and finishes.
    const Case cases[] = {
        {{1.5}, 1.0f, false, 1.5, 1.0, false},
        {{0.25, 1.25}, 1.0f, false, 1.5, 1.0, false},
        {{3.5}, 0.5f, false, boost::none, 0.5, false},
        {{0.5, 2.75}, 0.75f, false, boost::none, 0.75, false},
        {{4.0}, 0.0f, false, boost::none, 0.0, false},
        {{4.5}, 0.0f, false, boost::none, -0.5, true},
        {{0.0, -1.0}, 0.0f, true, 2.0, 1.0, false}, // no time passes: nothing changes
    };
    for (const Case& c : cases)
    {
        // Each case builds its own splash so no case inherits another's phase.
        SplashStatic fresh(*window, 0, rig.picture("splash/picture", 100, 50)->getTexture(), 1.0, 2.0);
        bool finished = false;
        for (double step : c.steps)
            finished = fresh.update(step);
        const std::string what = "first step " + std::to_string(c.steps.front());
        EXPECT_EQ(c.finished, finished) << what;
        EXPECT_FLOAT_EQ(c.alpha, fresh.getPicture().getAlpha()) << what;
        // The fade-in remainder is set only while the fade-in lasts.
        EXPECT_EQ(c.inFadeIn, bool(fresh.getFadeInLeft())) << what;
        EXPECT_EQ(bool(c.holdLeft), bool(fresh.getHoldLeft())) << what;
        // Values are compared only when both sides are set; a difference in presence is already
        // reported above.
        if (c.holdLeft && fresh.getHoldLeft())
        {
            EXPECT_DOUBLE_EQ(*c.holdLeft, *fresh.getHoldLeft()) << what;
        }
        // Every case expects a fade-out remainder, so it is read without a presence check.
        EXPECT_DOUBLE_EQ(c.fadeOutLeft, *fresh.getFadeOutLeft()) << what;
    }
}

TEST_F(SplashStaticTest, WithoutFadeTimeThePictureShowsAtOnceAndEndsAfterItsLength)
{
    // No fade time and 1 s of hold.
    SplashStatic hard(*window, 0, rig.picture("splash/picture", 100, 50)->getTexture(), 0.0, 1.0);
    EXPECT_FALSE(hard.update(0.5));
    // With no fade-in, the first update shows the picture fully opaque.
    EXPECT_EQ(1.0f, hard.getPicture().getAlpha());
    // At 1 s the hold is at exactly 0, which does not yet finish the splash, so the third update
    // ends it.
    EXPECT_FALSE(hard.update(0.5));
    EXPECT_TRUE(hard.update(0.5));
}
