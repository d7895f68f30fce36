#include "PianoRig.h"

#include "game/scripting/ScriptApi.h"
#include "support/DrawRig.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// The scenario of the game under test, and whether its playlist still ran each time a script called
// "notePlaylist". The scenario outlives the screens inside it.
const FsmStates::GameplayScenario* observed = nullptr;
std::vector<bool> playlistSeen;

int notePlaylist(lua_State*)
{
    playlistSeen.push_back(observed && !observed->getPlaylist().empty());
    return 0;
}

// The text of a file with `insert` put in front of the first `marker`.
std::string fileWith(const std::string& path, const std::string& marker, const std::string& insert)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    std::string content = text.str();
    const std::size_t at = content.find(marker);
    EXPECT_NE(std::string::npos, at) << path;
    return at == std::string::npos ? content : content.insert(at, insert);
}

// The piano of the play tests with an onEnter script that notes the music, in a hall with music of its own.
class PianoMusicTest : public PianoTest
{
protected:
    PianoMusicTest()
    {
        folder.write("minigames/piano/_config.xml",
                     fileWith(MW_TEST_DATA_DIR "/game/piano/play/minigames/piano/_config.xml", "<onFinish",
                              "<onEnter script=\"on_enter\"/>"));
        folder.write("minigames/piano/on_enter.lua", "notePlaylist()");
        folder.write("locations/hall/hall.loc",
                     fileWith(DrawRig::sampleResources() + "/locations/hall/hall.loc", "<objects>",
                              "<music><track src=\"/music/square_morning\"/></music>"));
        folders.push_back(folder.path());
        playlistSeen.clear();
    }
    ~PianoMusicTest() override { observed = nullptr; }

    TempDir folder;
    const ScopedScriptFunction function{"notePlaylist", guardedScriptFunction<notePlaylist>};
};
}

TEST_F(PianoMusicTest, TheLocationMusicStopsAfterTheOnEnterScript)
{
    playIntoHall();
    observed = game->state<FsmStates::GameplayScenario>();
    ASSERT_TRUE(observed);
    ASSERT_FALSE(observed->getPlaylist().empty()) << "the hall's music";

    ASSERT_TRUE(enterPiano());
    ASSERT_EQ(observed, game->state<FsmStates::GameplayScenario>());
    EXPECT_EQ(std::vector<bool>{true}, playlistSeen) << "the script runs while the music still plays";
    EXPECT_TRUE(observed->getPlaylist().empty()) << "then only the piano is heard";
    EXPECT_FALSE(observed->getCurrentTrack());
}
