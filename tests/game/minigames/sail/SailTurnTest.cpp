#include "SailRig.h"

#include "support/ReadbackFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace
{
const unsigned windowWidth = 1024;
const unsigned windowHeight = 768;
// The sample's sail: below this line the pointer leaves.
const int exitLine = 620;
// The wide bottom piece's cloth, as its picture draws it outside the sun and the hem.
const std::uint32_t clothBottom = 0xAA5032;

bool isCloth(std::uint32_t pixel)
{
    for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((pixel >> shift) & 0xFF) - static_cast<int>((clothBottom >> shift) & 0xFF)) > 6)
            return false;
    return true;
}

// The box of the frame's pixels in the bottom piece's cloth colour; an empty box when there are none.
SailBox drawnCloth(const ReadbackFrame& frame)
{
    SailBox box{1e9f, 1e9f, -1e9f, -1e9f};
    for (unsigned y = 0; y < frame.height; ++y)
        for (unsigned x = 0; x < frame.width; ++x)
            if (isCloth(frame.at(x, y) & 0xFFFFFFu))
            {
                box.minX = std::min(box.minX, static_cast<float>(x));
                box.maxX = std::max(box.maxX, static_cast<float>(x + 1));
                box.minY = std::min(box.minY, static_cast<float>(y));
                box.maxY = std::max(box.maxY, static_cast<float>(y + 1));
            }
    return box;
}
}

// The bottom piece lies by the window's right edge and is turned again and again by presses near
// its ends. Turned about the pressed point it would swing partly off the window; it is moved back just
// far enough to lie wholly on it. Wherever it lies, it is drawn where its object says, and a press on the
// middle of what is drawn picks it.
TEST_F(SailTest, ATurnedPieceStaysWhollyOnTheWindowAndIsPickedWhereItIsDrawn)
{
    playIntoShore();
    ASSERT_TRUE(enterSail());
    applyAt("cloth_b", 600, 300);
    const std::size_t piece = 2;
    ASSERT_TRUE(record().pieces[piece].placed);
    ASSERT_TRUE(waitOutTextMessage());
    const SailBox start = boundsOf(piece);
    // Clear of the HUD's menu button above and its strip below.
    drag(pieceCentre(piece), {static_cast<int>(windowWidth) - 8 - static_cast<int>(start.maxX - start.minX) / 2, 330});
    ASSERT_TRUE(in<FsmStates::SailStates::Idle>());

    for (int turn = 0; turn < 8; ++turn)
    {
        SCOPED_TRACE(turn);
        const SailBox before = boundsOf(piece);
        // Near one end of the piece's long side, the ends taken in turn.
        const bool wide = before.maxX - before.minX > before.maxY - before.minY;
        const bool far = turn % 2 == 1;
        const float along = far ? 0.92f : 0.08f;
        std::pair<int, int> at =
            wide ? std::make_pair(static_cast<int>(before.minX + (before.maxX - before.minX) * along),
                                  static_cast<int>((before.minY + before.maxY) / 2))
                 : std::make_pair(static_cast<int>((before.minX + before.maxX) / 2),
                                  static_cast<int>(before.minY + (before.maxY - before.minY) * along));
        // Below the HUD's menu button and above the way back and the HUD's strip, which take a press there.
        at.second = std::max(60, std::min(at.second, exitLine - 10));
        ASSERT_EQ(piece, top()->pieceAt(at.first, at.second).value_or(9));
        const std::uint32_t orientation = record().pieces[piece].orientation;
        press(at);
        ASSERT_TRUE(in<FsmStates::SailStates::Idle>());
        ASSERT_EQ((orientation + 1) % 4, record().pieces[piece].orientation);

        const SailBox after = boundsOf(piece);
        EXPECT_GE(after.minX, -0.5f);
        EXPECT_GE(after.minY, -0.5f);
        EXPECT_LE(after.maxX, windowWidth + 0.5f);
        EXPECT_LE(after.maxY, windowHeight + 0.5f);

        // Drawn where the object lies (the cloth's colour spans its box but for the hem and the cut
        // corners), and picked at the middle of what is drawn.
        const ReadbackFrame frame = game->frameWithPointerAside();
        ASSERT_GT(frame.width, 0u);
        const SailBox drawn = drawnCloth(frame);
        EXPECT_NEAR(after.minX, drawn.minX, 12.0f);
        EXPECT_NEAR(after.maxX, drawn.maxX, 12.0f);
        EXPECT_NEAR(after.minY, drawn.minY, 12.0f);
        EXPECT_NEAR(after.maxY, drawn.maxY, 12.0f);
        const int middleX = static_cast<int>((drawn.minX + drawn.maxX) / 2);
        const int middleY = static_cast<int>((drawn.minY + drawn.maxY) / 2);
        EXPECT_EQ(piece, top()->pieceAt(middleX, middleY).value_or(9));
        if (HasFailure())
        {
            frame.savePng("sail-turn-" + std::to_string(turn) + ".png");
            return;
        }
    }
}

// A piece hangs from the point where it is let go, turned as it lies: dropped from the strip or at the
// end of a drag by any edge of the window, in any of its four turns, it is moved onto the window.
TEST_F(SailTest, ADroppedPieceLiesWhollyOnTheWindow)
{
    Fsm& machine = playIntoShore();
    ASSERT_TRUE(enterSail());
    const auto expectOnWindow = [this](std::size_t piece) {
        const SailBox box = boundsOf(piece);
        EXPECT_GE(box.minX, -0.5f) << piece;
        EXPECT_GE(box.minY, -0.5f) << piece;
        EXPECT_LE(box.maxX, windowWidth + 0.5f) << piece;
        EXPECT_LE(box.maxY, windowHeight + 0.5f) << piece;
    };

    // Dropped from the strip by the right, left and top edges and just above the way back (clear of
    // the HUD's menu button and its strip, which take a click there).
    const std::pair<int, int> drops[] = {{1016, 300}, {6, 300}, {500, 60}, {500, 615}};
    for (const std::pair<int, int>& at : drops)
        for (std::uint32_t turns = 0; turns < 4; ++turns)
        {
            SCOPED_TRACE(std::to_string(at.first) + "," + std::to_string(at.second) + " turned " +
                         std::to_string(turns));
            if (!carries("cloth_a"))
            {
                ASSERT_TRUE(machine.addInventoryObject(ObjectName("cloth_a"), false));
            }
            record().pieces[0].orientation = turns;
            record().pieces[1].orientation = turns;
            applyAt("cloth_a", at.first, at.second);
            ASSERT_TRUE(in<FsmStates::SailStates::Idle>());
            ASSERT_FALSE(carries("cloth_a"));
            expectOnWindow(0);
            expectOnWindow(1);
            // Only as far as it must: upright by the right edge, it comes to rest against it, its top
            // still at the pointer.
            if (turns == 0 && at.first > 512)
            {
                const SailBox box = boundsOf(1);
                EXPECT_FLOAT_EQ(static_cast<float>(windowWidth), box.maxX);
                EXPECT_FLOAT_EQ(static_cast<float>(at.second), box.minY);
            }
        }

    // Dragged past each edge, the wide piece is let go with the pointer held at the edge.
    applyAt("cloth_b", 500, 300);
    const std::pair<int, int> beyond[] = {{1500, 300}, {-400, 300}, {500, -400}, {500, 2000}};
    for (const std::pair<int, int>& to : beyond)
        for (std::uint32_t turns = 0; turns < 4; ++turns)
        {
            SCOPED_TRACE(std::to_string(to.first) + "," + std::to_string(to.second) + " turned " +
                         std::to_string(turns));
            record().pieces[2].orientation = turns;
            record().pieces[2].x = 400.0f;
            record().pieces[2].y = 300.0f;
            const_cast<FsmStates::MinigameSail&>(*top()).refreshScene();
            game->step(2);
            drag(pieceCentre(2), to);
            ASSERT_TRUE(in<FsmStates::SailStates::Idle>());
            expectOnWindow(2);
        }
}
