#include "support/GameDriver.h"

#include "engine/render/Texture.h"
#include "engine/render/TextureFrame.h"
#include "engine/render/TextureMan.h"
#include "engine/render/TextureMaskMan.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The sample game with two pictures whose top half is opaque and whose bottom half is clear.
class GameStartedAgain : public GameTest
{
protected:
    GameStartedAgain() { folders.push_back(MW_TEST_DATA_DIR "/game/masks"); }
};
}

// A player who quits and starts again in one process (the driver's restart, the soak's restarts): a
// picture decoded in the second game gets its hit mask the right way up, as in the first.
TEST_F(GameStartedAgain, PicturesDecodedAfterARestartHitWhereTheyAreOpaque)
{
    game->start();
    game->step();
    for (const char* picture : {"/pictures/first", "/pictures/second"})
    {
        SCOPED_TRACE(picture);
        if (std::string(picture) == "/pictures/second")
            game->restart();
        // Decoded now, in this game.
        const boost::intrusive_ptr<Texture> texture = textureMan->get(picture);
        ASSERT_TRUE(texture && !texture->frames.empty());
        const auto mask = TextureMaskMan::instance().getMask(texture->frames.front().frame->getName().str());
        ASSERT_EQ(8u, mask->getWidth());
        EXPECT_TRUE(mask->sample(0.5f, 0.2f)) << "the opaque top";
        EXPECT_FALSE(mask->sample(0.5f, 0.8f)) << "the clear bottom";
    }
}
