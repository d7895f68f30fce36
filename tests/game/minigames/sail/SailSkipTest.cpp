#include "SailRig.h"

#include "game/fsm/CursorRequest.h"
#include "game/screens/dialog/DialogOpen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>

namespace
{
namespace SailStates = FsmStates::SailStates;

// What the player sees of the sail under its congratulation.
struct SailPicture
{
    // Per piece object: where it lies, its turn, whether it wears its stitches, whether it shows; then the
    // seam.
    std::vector<std::string> look;
    ReadbackFrame frame;
};

class SailSkipTest : public SailTest
{
protected:
    std::vector<std::string> look() const
    {
        std::vector<std::string> lines;
        const FsmStates::MinigameSail& sail = *top();
        for (std::size_t i = 0; i < sail.pieceObjects.size(); ++i)
        {
            const SceneObject2d& object = *sail.pieceObjects[i];
            std::ostringstream line;
            line << record().pieces[i].name << " at " << std::lround(object.getPosition().x) << ","
                 << std::lround(object.getPosition().y) << " turned " << std::lround(object.getRotation().z * 1000.0f)
                 << (object.getPicture() == sail.fixedPictures[i].get() ? " stitched" : " loose")
                 << (object.isVisible() ? " shown" : " hidden");
            lines.push_back(line.str());
        }
        const SceneObject2d* seam = sail.seamObject;
        lines.push_back(std::string("seam ") + (seam && seam->isVisible() ? "shown" : "hidden") + " alpha " +
                        std::to_string(seam ? std::lround(seam->getAlpha() * 100.0f) : -1));
        return lines;
    }

    // The box the sewn sail covers on the window: every piece's place, upright.
    SailBox sailBox() const
    {
        SailBox box{1e9f, 1e9f, -1e9f, -1e9f};
        for (std::size_t i = 0; i < record().pieces.size(); ++i)
        {
            const auto& piece = record().pieces[i];
            box.minX = std::min(box.minX, piece.finalX);
            box.minY = std::min(box.minY, piece.finalY);
            box.maxX = std::max(box.maxX, piece.finalX + pieceObject(i).getWidth());
            box.maxY = std::max(box.maxY, piece.finalY + pieceObject(i).getHeight());
        }
        return box;
    }

    // Waits for the congratulation and a second of it, then looks at the sail under it.
    testing::AssertionResult pictureUnderTheDialog(SailPicture& picture)
    {
        if (!game->runUntil<FsmStates::DialogStates::Open>(600))
            return testing::AssertionFailure() << "no congratulation";
        game->stepSeconds(1.0);
        if (!top())
            return testing::AssertionFailure() << "the sail was left";
        picture.look = look();
        picture.frame = game->frameWithPointerAside();
        return testing::AssertionSuccess();
    }

    // From the shore into the sail, with every object of the sail handed over.
    void enterWithEverything()
    {
        playIntoShore();
        ASSERT_TRUE(enterSail());
        game->step(10);
    }

    // Both cloths dropped on the sail and every piece laid in its place, ready for the needle.
    void layEveryPiece()
    {
        applyAt("cloth_a", 400, 300);
        applyAt("cloth_b", 850, 450);
        for (std::size_t i = 0; i < 3; ++i)
            layPiece(i);
        game->step(2);
    }
};
}

// However far the player got, a skip leaves the sail as the needle does: every piece upright in its
// place with its stitches, the seam wholly in, under the same congratulation, finished once; whatever
// was in the hand, a piece or an object of the strip, is let go.
TEST_F(SailSkipTest, ASkipAtAnyPointShowsTheSewnSailAsTheNeedleLeavesIt)
{
    SailPicture sewn;
    {
        SCOPED_TRACE("sewn with the needle");
        enterWithEverything();
        layEveryPiece();
        ASSERT_TRUE(StoryMoves::sewSail(*game));
        ASSERT_TRUE(pictureUnderTheDialog(sewn));
        EXPECT_EQ(0, *top()->exitReason);
    }

    const auto skip = [this] {
        ASSERT_TRUE(waitOutTextMessage());
        ASSERT_TRUE(game->skipThroughHud());
    };
    // With the button held on a piece the skip comes as the meter's confirmation sends it.
    const auto askSkip = [this] { game->machine().processEvent(FsmEvents::SkipPuzzleRequested()); };
    struct Case
    {
        const char* way;
        std::function<void()> play;
    } cases[] = {
        {"skipped on entry", skip},
        {"skipped with a piece laid and a cloth still in the strip",
         [&] {
             applyAt("cloth_a", 400, 300);
             layPiece(0);
             skip();
         }},
        {"skipped with a piece pressed",
         [&] {
             applyAt("cloth_a", 400, 300);
             const std::pair<int, int> at = pieceCentre(1);
             game->leftDown(at.first, at.second);
             game->step(2);
             ASSERT_TRUE(in<SailStates::BeforeMove>());
             askSkip();
             game->step(2);
             game->leftUp(at.first, at.second);
         }},
        {"skipped while a piece is dragged",
         [&] {
             applyAt("cloth_b", 600, 400);
             const std::pair<int, int> at = pieceCentre(2);
             game->leftDown(at.first, at.second);
             game->step();
             game->moveMouse(at.first + 40, at.second + 40);
             game->step(2);
             ASSERT_TRUE(in<SailStates::Move>());
             askSkip();
             game->moveMouse(at.first + 140, at.second + 90);
             game->step();
             game->moveMouse(at.first + 200, at.second + 100);
             game->leftUp(at.first + 200, at.second + 100);
         }},
        {"skipped with a cloth in the hand",
         [&] {
             applyAt("cloth_a", 400, 300);
             ASSERT_TRUE(take("cloth_b"));
             game->step(2);
             ASSERT_TRUE(in<SailStates::Apply>());
             skip();
         }},
        {"skipped with every piece laid and the thread in the hand",
         [&] {
             layEveryPiece();
             ASSERT_TRUE(in<SailStates::Sew>());
             ASSERT_TRUE(take("thread"));
             game->step(2);
             ASSERT_TRUE(currentCursorRequest().objectHeld);
             skip();
         }},
    };
    const SailBox box = sailBox();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.way);
        game.reset();
        game.reset(new GameDriver(folders));
        texts.clear();
        enterWithEverything();
        c.play();
        if (HasFatalFailure())
            return;
        SailPicture skipped;
        ASSERT_TRUE(pictureUnderTheDialog(skipped));
        EXPECT_TRUE(record().solved);
        EXPECT_EQ(1, *top()->exitReason);
        EXPECT_FALSE(in<SailStates::BeforeMove>() || in<SailStates::Move>() || in<SailStates::Apply>())
            << "no piece is held";
        EXPECT_FALSE(currentCursorRequest().objectHeld);
        EXPECT_EQ(1, count("sound/sfx/mg/mg_finish")) << "finished once";
        EXPECT_EQ(1, countProbes("sail onFinish"));
        EXPECT_EQ(sewn.look, skipped.look);
        const int x = static_cast<int>(box.minX);
        const int y = static_cast<int>(box.minY);
        EXPECT_EQ(0u, sewn.frame.countDifferences(skipped.frame, x, y, static_cast<int>(box.maxX) - x,
                                                  static_cast<int>(box.maxY) - y));
    }
}

// The cheat while the seam fades in finishes the sail at once, and the needle's countdown, run out
// later, does not finish it a second time.
TEST_F(SailSkipTest, ACheatWhileTheSeamFadesInFinishesOnce)
{
    enterWithEverything();
    layEveryPiece();
    ASSERT_TRUE(StoryMoves::sewSail(*game));
    game->step(30);
    game->machine().processEvent(FsmEvents::CheatSkipCurrentActivity());
    ASSERT_TRUE(record().solved);
    game->stepSeconds(4.0);
    ASSERT_TRUE(top());
    EXPECT_EQ(1, count("sound/sfx/mg/mg_finish"));
    EXPECT_EQ(1, countProbes("sail onFinish"));
    EXPECT_EQ(1u, game->dialogs().size());
    EXPECT_EQ(look(), (std::vector<std::string>{"piece_a1 at 352,160 turned 0 stitched shown",
                                                "piece_a2 at 512,160 turned 0 stitched shown",
                                                "piece_b at 352,280 turned 0 stitched shown", "seam shown alpha 100"}));
}
