#include "game/scripting/LuaFsm.h"
#include "game/scripting/LuaFsmInst.h"
#include "game/scripting/LuaFsmMan.h"

#include "engine/core/NameHash.h"
#include "engine/core/SerializeArchiveXmlLoading.h"
#include "engine/core/SerializeArchiveXmlSaving.h"
#include "support/MountedTree.h"
#include "support/TempDir.h"

#include <boost/optional/optional_io.hpp>
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <sstream>

namespace
{
LuaFsmPtr parse(const std::string& text)
{
    return parseLuaFsm("/scripts/test", text.data(), text.size());
}

// name -> text of every state, in key order.
std::map<std::string, std::string> statesOf(const LuaFsm& fsm)
{
    std::map<std::string, std::string> result;
    for (const auto& entry : fsm.states)
    {
        EXPECT_EQ(entry.first, nameHashString(entry.second->name));
        result[entry.second->name] = entry.second->text;
    }
    return result;
}
}

TEST(ParseLuaFsm, CutsTheTextIntoStatesThatShareThePrelude)
{
    const LuaFsmPtr fsm = parse("x = 1\n---a\nfunction f() end\n---b\nfunction g() end\n");
    ASSERT_NE(fsm, nullptr);
    EXPECT_EQ(fsm->name, "/scripts/test");
    EXPECT_EQ(statesOf(*fsm), (std::map<std::string, std::string>{
        {"a", "x = 1\n---a\nfunction f() end\n"},
        {"b", "x = 1\n---b\nfunction g() end\n"}}));
    EXPECT_EQ(fsm->initialState, nameHashString("a"));
    EXPECT_TRUE(fsm->hasState(nameHashString("b")));
    EXPECT_FALSE(fsm->hasState(nameHashString("c")));
}

TEST(ParseLuaFsm, HeaderNamesFollowTheDashesToTheFirstBlank)
{
    const std::pair<const char*, const char*> cases[] = {
        {"--- word\n", ""},          // a blank right after the dashes: the empty name
        {"---last", "last"},         // a header at the very end without a line break
        {"----x\n", "-x"},           // four dashes: one section named with the extra dash
        {"---a\tb\n", "a"},
        {"---a\r\nbody", "a"},
    };
    for (const auto& c : cases)
    {
        const LuaFsmPtr fsm = parse(c.first);
        ASSERT_NE(fsm, nullptr) << c.first;
        ASSERT_EQ(fsm->states.size(), 1u) << c.first;
        EXPECT_EQ(fsm->states.begin()->second->name, c.second) << c.first;
    }
}

TEST(ParseLuaFsm, DashesAnywhereStartASectionAndLaterDuplicatesReplace)
{
    const LuaFsmPtr fsm = parse("---a\nx = 1 -- comment ---b\n---a\ny = 2\n");
    ASSERT_NE(fsm, nullptr);
    EXPECT_EQ(statesOf(*fsm), (std::map<std::string, std::string>{
        {"a", "---a\ny = 2\n"}, {"b", "---b\n"}}));
    EXPECT_EQ(fsm->initialState, nameHashString("a"));
}

TEST(ParseLuaFsm, TextWithoutDashesIsNoMachine)
{
    EXPECT_EQ(parse(""), nullptr);
    EXPECT_EQ(parse("function f() end -- -\n"), nullptr);
}

TEST(LuaFsmMan, MissingScriptIsNullAndTheDefaultHasOneEmptyState)
{
    TempDir dir;
    dir.write("scripts/door.lua", "---closed\n---open\n");
    dir.write("scripts/plain.lua", "print('no states')\n");
    MountedTree tree({dir.path()});
    LuaFsmMan man;

    const LuaFsmPtr fallback = man.getDefaultResource();
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->name, "default");
    EXPECT_EQ(statesOf(*fallback), (std::map<std::string, std::string>{{"state01", "---state01\n"}}));

    const LuaFsmPtr door = man.get("Scripts\\Door");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->name, "/scripts/door");
    EXPECT_EQ(door->states.size(), 2u);
    EXPECT_EQ(man.get("scripts/missing"), nullptr);
    EXPECT_EQ(man.get("scripts/plain"), nullptr);
}

TEST(LuaFsmInst, LoadingKeepsThePreviousStateUnlessTheStoredOneExists)
{
    const LuaFsmPtr fsm = parse("---a\n---b\n");
    const std::uint32_t a = nameHashString("a");
    const std::uint32_t b = nameHashString("b");
    struct Case
    {
        boost::optional<std::uint32_t> stored;
        boost::optional<std::uint32_t> expected;
    };
    const Case cases[] = {
        {b, b},                               // a state of the machine is taken
        {boost::none, a},                     // nothing stored: the previous state stays
        {nameHashString("gone"), a},          // a state the script no longer has: the previous state stays
    };
    for (const Case& c : cases)
    {
        TiXmlElement root("archive");
        auto saving = fsm->createInstance();
        saving->currentState = c.stored;
        SerializeArchiveXmlSaving writer(&root);
        writer % *saving;

        auto loading = fsm->createInstance();
        loading->currentState = a;
        SerializeArchiveXmlLoading reader(&root);
        reader % *loading;
        EXPECT_EQ(loading->currentState, c.expected);
    }
}

TEST(LuaFsmInst, StoresTheStateAsAnOptionalNumber)
{
    const LuaFsmPtr fsm = parse("---abc\n");
    auto instance = fsm->createInstance();
    instance->currentState = nameHashString("abc");
    TiXmlElement root("archive");
    SerializeArchiveXmlSaving writer(&root);
    writer % *instance;
    std::ostringstream xml;
    xml << root;
    EXPECT_EQ(xml.str(), "<archive><serializable><serializable><bool value=\"1\" /><uint value=\"3259049013\" />"
                         "</serializable></serializable></archive>");
}
