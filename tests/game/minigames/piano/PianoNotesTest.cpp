#include "game/minigames/MinigameRig.h"

#include "engine/scene/SceneObject2d.h"
#include "game/data/GameData.h"
#include "game/fsm/Fsm.h"
#include "game/minigames/piano/MinigamePiano.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
// The sample's own piano, its rounds as the sample configures them.
class PianoNotesTest : public MinigameTest<FsmStates::MinigamePiano>
{
protected:
    // The dark of a note head on a sheet.
    static bool noteHead(std::uint32_t argb)
    {
        const int rgb[3] = {30, 25, 20};
        for (int channel = 0; channel < 3; ++channel)
            if (std::abs(static_cast<int>((argb >> (16 - 8 * channel)) & 0xFF) - rgb[channel]) > 6)
                return false;
        return true;
    }

    // The note heads drawn on the sheet (a picture of 240 x 150): the runs of columns of its box that hold
    // a note head's dark.
    static std::size_t headsOn(const SceneObject2d& sheet, const ReadbackFrame& frame)
    {
        const std::pair<int, int> centre = GameDriver::centreOf(sheet);
        const int halfWidth = 120;
        const int halfHeight = 75;
        std::size_t runs = 0;
        bool inRun = false;
        for (int x = centre.first - halfWidth; x < centre.first + halfWidth; ++x)
        {
            bool dark = false;
            for (int y = centre.second - halfHeight; y < centre.second + halfHeight && !dark; ++y)
                dark = noteHead(frame.at(static_cast<unsigned>(x), static_cast<unsigned>(y)));
            runs += dark && !inRun ? 1 : 0;
            inRun = dark;
        }
        return runs;
    }
};
}

// Every round repeated: each sheet of notes on the stand shows as many notes as its round has keys.
TEST_F(PianoNotesTest, EachSheetShowsOneNotePerKeyOfItsRound)
{
    playInto("hall", [] { gameData->piano->solvedRounds = static_cast<std::uint32_t>(gameData->piano->rounds.size()); });
    ASSERT_TRUE(enterBy("mg_piano"));
    // The entry's message lies apart from the stand, but not its bubble's tail: out of the way.
    game->machine().removeTextMessage(false);
    game->step(2);
    const ReadbackFrame frame = game->frameWithPointerAside();
    const auto& rounds = gameData->piano->rounds;
    ASSERT_EQ(2u, rounds.size());
    for (std::size_t r = 0; r < rounds.size(); ++r)
    {
        char name[16];
        std::snprintf(name, sizeof(name), "notes_%02u", static_cast<unsigned>(r + 1));
        const SceneObject2d* sheet = object(name);
        ASSERT_TRUE(sheet) << name;
        EXPECT_FLOAT_EQ(1.0f, sheet->getAlpha()) << name;
        EXPECT_EQ(rounds[r].size(), headsOn(*sheet, frame)) << name;
    }
}
