#include "game/scripting/LuaFsm.h"
#include "game/scripting/LuaFsmInst.h"
#include "game/scripting/LuaFsmMan.h"

#include "ScriptProbe.h"
#include "engine/core/NameHash.h"
#include "engine/core/SerializeArchiveXmlLoading.h"
#include "engine/core/SerializeArchiveXmlSaving.h"
#include "support/MountedTree.h"
#include "support/TempDir.h"

#include <boost/optional/optional_io.hpp>
#include <gtest/gtest.h>
#include <lua.hpp>
#include <tinyxml.h>

#include <fstream>
#include <sstream>

namespace
{
LuaFsmPtr parse(const std::string& text)
{
    return parseLuaFsm("/scripts/test", text.data(), text.size());
}

std::string fixture(const std::string& name)
{
    std::ifstream in(MW_TEST_DATA_DIR "/scripting/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

LuaFsmPtr parseFixture(const std::string& name)
{
    const std::string text = fixture(name);
    return parseLuaFsm("/scripting/" + name, text.data(), text.size());
}

std::vector<std::pair<std::string, std::string>> sectionsOf(const std::string& text)
{
    std::vector<std::pair<std::string, std::string>> result;
    for (const LuaFsmSection& section : cutLuaFsmSections(text.data(), text.size()))
        result.emplace_back(section.name, section.text);
    return result;
}

// The names of the machine's states, in key order, each checked against its key.
std::vector<std::string> stateNames(const LuaFsm& fsm)
{
    std::vector<std::string> names;
    for (const auto& entry : fsm.states)
    {
        EXPECT_EQ(entry.first, nameHashString(entry.second->name));
        names.push_back(entry.second->name);
    }
    return names;
}

std::string global(const LuaFsm& fsm, const char* state, const char* name)
{
    const LuaFsm::StatePtr found = fsm.findState(nameHashString(state));
    return found ? describeGlobal(found->luaState(), name) : "no state";
}

// A precompiled chunk of a tiny script, as Lua's own compiler writes it.
std::string compiledChunk()
{
    lua_State* lua = luaL_newstate();
    std::string bytes;
    if (luaL_loadstring(lua, "compiled = true") == 0)
    {
        lua_dump(lua, [](lua_State*, const void* data, std::size_t size, void* out) {
            static_cast<std::string*>(out)->append(static_cast<const char*>(data), size);
            return 0;
        }, &bytes);
    }
    lua_close(lua);
    return bytes;
}
}

TEST(CutLuaFsmSections, EachSectionIsThePreludeAndItsWholeSection)
{
    EXPECT_EQ(sectionsOf("x = 1\n---a\nfunction f() end\n---b\nfunction g() end\n"),
              (std::vector<std::pair<std::string, std::string>>{
                  {"a", "x = 1\n---a\nfunction f() end\n"},
                  {"b", "x = 1\n---b\nfunction g() end\n"}}));
    // Dashes anywhere cut, and a duplicate is still a section of its own.
    EXPECT_EQ(sectionsOf("---a\nx = 1 -- comment ---b\n---a\ny = 2\n"),
              (std::vector<std::pair<std::string, std::string>>{
                  {"a", "---a\nx = 1 -- comment "}, {"b", "---b\n"}, {"a", "---a\ny = 2\n"}}));
    EXPECT_TRUE(sectionsOf("").empty());
    EXPECT_TRUE(sectionsOf("function f() end -- -\n").empty());
}

TEST(CutLuaFsmSections, HeaderNamesFollowTheDashesToTheFirstBlank)
{
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"--- word\n", {""}},            // a blank right after the dashes: the empty name
        {"---last", {"last"}},           // a header at the very end without a line break
        {"----x\n", {"-x"}},             // four dashes: one section named with the extra dash
        {"---a\tb\n", {"a"}},
        {"---a\r\nbody", {"a"}},
        {"---a---b\n", {"a---b", "b"}},  // the name runs past the section's end
        {"------x\n", {"---x", "x"}},    // six dashes hold a second header
    };
    for (const auto& c : cases)
    {
        std::vector<std::string> names;
        for (const auto& section : sectionsOf(c.first))
            names.push_back(section.first);
        EXPECT_EQ(names, c.second) << c.first;
    }
}

// Each state is an interpreter of its own: a file of more states than any script needs is broken, and is
// refused before anything is built for it, however its headers are packed.
TEST(CutLuaFsmSections, AFileOfMoreStatesThanAnyScriptNeedsIsRefused)
{
    std::string lines;
    for (std::size_t i = 0; i < maxLuaFsmStates; ++i)
        lines += "---s" + std::to_string(i) + "\n";
    const std::vector<LuaFsmSection> most = cutLuaFsmSections(lines.data(), lines.size());
    ASSERT_EQ(most.size(), maxLuaFsmStates);
    EXPECT_EQ(most.back().name, "s" + std::to_string(maxLuaFsmStates - 1));
    EXPECT_EQ(most.back().text, "---s" + std::to_string(maxLuaFsmStates - 1) + "\n");

    const std::string oneMore = lines + "---last\n";
    EXPECT_TRUE(cutLuaFsmSections(oneMore.data(), oneMore.size()).empty());
    EXPECT_EQ(parse(oneMore), nullptr);

    // Headers without a blank after them: every name would run to the end of the file.
    const std::string packed(3 * 30000, '-');
    EXPECT_TRUE(cutLuaFsmSections(packed.data(), packed.size()).empty());
    EXPECT_EQ(parse(packed), nullptr);
    const std::string fewPacked(3 * 500, '-');
    EXPECT_EQ(cutLuaFsmSections(fewPacked.data(), fewPacked.size()).size(), 500u);
}

TEST(ParseLuaFsm, EachStateRunsThePreludeAndItsSectionInAnInterpreterOfItsOwn)
{
    const LuaFsmPtr fsm = parseFixture("door.lua");
    ASSERT_NE(fsm, nullptr);
    EXPECT_EQ(stateNames(*fsm), (std::vector<std::string>{"open", "closed"}));
    EXPECT_EQ(fsm->initialState, nameHashString("closed"));
    EXPECT_EQ(global(*fsm, "closed", "material"), "oak");
    EXPECT_EQ(global(*fsm, "open", "material"), "oak");
    EXPECT_EQ(global(*fsm, "closed", "closedOnly"), "true");
    EXPECT_EQ(global(*fsm, "open", "closedOnly"), "nil");
    EXPECT_EQ(global(*fsm, "open", "openOnly"), "true");
    EXPECT_EQ(global(*fsm, "closed", "openOnly"), "nil");
    EXPECT_EQ(global(*fsm, "closed", "onLMouseUp"), "function");
}

TEST(ParseLuaFsm, StatesWhoseTextFailsAreDroppedAndTheNextLoadedIsInitial)
{
    struct Case
    {
        std::string text;
        std::vector<std::string> states;
        const char* initial;
    };
    const std::string binary = compiledChunk();
    ASSERT_FALSE(binary.empty());
    const Case cases[] = {
        {fixture("broken_first.lua"), {"works"}, "works"},     // does not compile
        {fixture("prints.lua"), {"quiet"}, "quiet"},           // calls the absent print
        {"---a\nx = (\n---b\nnil()\n", {}, nullptr},           // every section fails: no state
        {"---a\nundefined.field = 1\n---b\n", {"b"}, "b"},
        {binary + "---a\n", {}, nullptr},                      // a precompiled prelude in every state
    };
    for (const Case& c : cases)
    {
        const LuaFsmPtr fsm = parse(c.text);
        ASSERT_NE(fsm, nullptr) << c.text;
        EXPECT_EQ(stateNames(*fsm), c.states) << c.text;
        EXPECT_EQ(fsm->initialState, c.initial ? nameHashString(c.initial) : 0u) << c.text;
    }
}

TEST(ParseLuaFsm, PrecompiledChunksAreRefusedAsStateTexts)
{
    const std::string binary = compiledChunk();
    ASSERT_EQ(binary[0], '\x1b');
    EXPECT_THROW(LuaFsm::State("compiled", binary), LuaFsm::Exception);
    EXPECT_NO_THROW(LuaFsm::State("source", "compiled = true"));
}

TEST(ParseLuaFsm, ALaterDuplicateReplacesTheStateButNotTheInitialState)
{
    const LuaFsmPtr fsm = parse("---a\nwhich = 1\n---b\n---a\nwhich = 2\n");
    ASSERT_NE(fsm, nullptr);
    EXPECT_EQ(fsm->states.size(), 2u);
    EXPECT_EQ(fsm->initialState, nameHashString("a"));
    EXPECT_EQ(global(*fsm, "a", "which"), "2");

    // When the first "a" fails, the first state that loads is initial, whatever a later "a" does.
    const LuaFsmPtr later = parse("---a\nnil()\n---b\n---a\nwhich = 3\n");
    EXPECT_EQ(later->initialState, nameHashString("b"));
    EXPECT_EQ(global(*later, "a", "which"), "3");
}

TEST(LuaFsm, AssignmentSharesTheOtherMachinesStates)
{
    const LuaFsmPtr target = parse("---old\n");
    const LuaFsmPtr source = parse("---x\n---y\n");
    const LuaFsm::StatePtr old = target->findState(nameHashString("old"));
    const LuaFsm::StatePtr x = source->findState(nameHashString("x"));
    const int before = x->referenceCount();

    *target = *source;
    EXPECT_EQ(target->name, source->name);
    EXPECT_EQ(target->initialState, nameHashString("x"));
    EXPECT_EQ(target->findState(nameHashString("x")), x);
    EXPECT_EQ(x->referenceCount(), before + 1);
    EXPECT_EQ(old->referenceCount(), 1); // only this test holds the replaced state now
}

TEST(LuaFsmMan, MissingScriptIsNullAndTheDefaultHasOneStateThatDefinesNothing)
{
    TempDir dir;
    dir.write("scripts/door.lua", "---closed\n---open\n");
    dir.write("scripts/plain.lua", "x = 1\n");
    MountedTree tree({dir.path()});
    LuaFsmMan man;

    const LuaFsmPtr fallback = man.getDefaultResource();
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->name, "default");
    EXPECT_EQ(stateNames(*fallback), std::vector<std::string>{"state01"});
    EXPECT_EQ(fallback->initialState, nameHashString("state01"));

    const LuaFsmPtr door = man.get("Scripts\\Door");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->name, "/scripts/door");
    EXPECT_EQ(door->states.size(), 2u);
    EXPECT_EQ(man.get("scripts/door"), door);
    EXPECT_EQ(man.get("scripts/missing"), nullptr);
    EXPECT_EQ(man.get("scripts/plain"), nullptr);
}

TEST(LuaFsmMan, ReloadingRefillsTheCachedMachineInPlaceAndNeverTheDefault)
{
    TempDir dir;
    dir.write("scripts/door.lua", "---closed\n");
    MountedTree tree({dir.path()});
    LuaFsmMan man;

    const LuaFsmPtr door = man.get("scripts/door");
    ASSERT_NE(door, nullptr);
    const auto instance = door->createInstance();
    dir.write("scripts/door.lua", "---open\n---closed\n");
    man.reloadFile("/scripts/door.lua");
    EXPECT_EQ(man.get("scripts/door"), door);
    EXPECT_TRUE(instance->fsm->hasState(nameHashString("open")));

    // A script that is not there yet: the default stands in, and when the file comes the default is
    // replaced in the cache, never refilled.
    man.reloadFile("/scripts/late.lua");
    EXPECT_EQ(man.get("scripts/late"), man.getDefaultResource());
    dir.write("scripts/late.lua", "---late\n");
    man.reloadFile("/scripts/late.lua");
    EXPECT_EQ(stateNames(*man.getDefaultResource()), std::vector<std::string>{"state01"});
    ASSERT_NE(man.get("scripts/late"), man.getDefaultResource());
    EXPECT_TRUE(man.get("scripts/late")->hasState(nameHashString("late")));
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
