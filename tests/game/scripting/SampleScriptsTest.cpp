#include "game/scripting/LuaFsm.h"
#include "game/scripting/ScriptInterpreter.h"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>
#include <lua.hpp>

#include <fstream>
#include <sstream>

namespace fs = boost::filesystem;

// A typo in a sample script must fail here, not silently drop a state the player then misses: every
// state of a machine file loads and runs its text, and every one-shot script compiles (it is not run: its
// effects belong to the game).
TEST(SampleScripts, EveryStateLoadsAndEveryOneShotScriptCompiles)
{
    const fs::path root = fs::path(MW_TEST_DATA_DIR) / ".." / ".." / "sample" / "resources";
    ASSERT_TRUE(fs::is_directory(root));
    int files = 0;
    for (fs::recursive_directory_iterator it(root), end; it != end; ++it)
    {
        if (!fs::is_regular_file(it->path()) || it->path().extension() != ".lua")
            continue;
        ++files;
        std::ifstream in(it->path().string(), std::ios::binary);
        std::ostringstream read;
        read << in.rdbuf();
        const std::string text = read.str();
        const std::string file = it->path().string();

        const std::vector<LuaFsmSection> sections = cutLuaFsmSections(text.data(), text.size());
        for (const LuaFsmSection& section : sections)
            EXPECT_NO_THROW(LuaFsm::State(section.name, section.text)) << file << ": state \"" << section.name << "\"";
        if (!sections.empty())
            continue;

        const LuaStatePtr lua = newScriptInterpreter();
        ASSERT_NE(lua, nullptr);
        const int loaded = luaL_loadbuffer(lua.get(), text.data(), text.size(), file.c_str());
        EXPECT_EQ(loaded, 0) << file << ": " << (loaded ? lua_tostring(lua.get(), -1) : "");
        EXPECT_NE(text[0], '\x1b') << file << " is precompiled";
    }
    std::printf("%d script files checked\n", files);
}
