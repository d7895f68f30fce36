#pragma once

#include "engine/core/ProfileStore.h"
#include "engine/core/TiXmlExt.h"
#include "game/data/GameData.h"
#include "game/scripting/LuaFsmMan.h"

#include "ProgressTestRig.h"

#include <boost/intrusive_ptr.hpp>

#include <fstream>
#include <sstream>
#include <string>

// A game definition with every required element; `extra` goes inside the root before them.
inline std::string definition(const std::string& extra = "", const std::string& hintScripts =
                                  "<hint_scripts location=\"scripts/hint\"/>",
    const std::string& skip = "120", const std::string& drag = "100")
{
    return "<mirewick>" + extra + "<start zone=\"village\" script=\"scripts/start\"/>" + hintScripts +
           "<skip_puzzle timerSeconds=\"" + skip + "\"/><drag_and_drop start_drag_time_ms=\"" + drag +
           "\"/><dialogs><min_time_to_close_by_any_click default_ms=\"500\"/></dialogs></mirewick>";
}

// Data files written into a mounted temporary folder, with the game's script manager installed, a
// window that draws nothing and a player store in the folder with one selected profile. The game data
// built by a test is deleted with the fixture.
struct GameDataFixture : ::testing::Test
{
    TempDir temp;
    TempDir storeFolder;
    MountedTree tree{{temp.path()}};
    LuaFsmMan scripts;
    LuaFsmMan* previousScripts = luaFsmMan;
    boost::intrusive_ptr<QuietWindow> window{new QuietWindow};
    const std::string storePath = storeFolder.path() + "/profiles.dat";

    GameDataFixture() { luaFsmMan = &scripts; }
    ~GameDataFixture() override
    {
        delete gameData;
        luaFsmMan = previousScripts;
    }

    void write(const std::string& path, const std::string& text) { temp.write(path, text); }

    // Builds the game data of the written tree; false when the build threw.
    bool rebuild()
    {
        try
        {
            GameData::rebuild(*window);
            return true;
        }
        catch (const TiXmlExt::Exception&)
        {
            return false;
        }
    }

    // A store with one selected profile, written to disk.
    void createStore()
    {
        ProfileStore store(storePath);
        store.selectProfile(static_cast<unsigned>(store.addProfile("Anna")));
        store.save();
    }

    std::string storeBytes() const
    {
        std::ifstream in(storePath, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
};
