/*
 * Tests the table of script functions, the argument readers and the lookup of targets by dotted
 * names. The registry tests check the size, order and uniqueness of the table and that every entry
 * is reachable as a Lua global. The reader and target tests register small C functions for one
 * scope with ScopedScriptFunction and guardedScriptFunction; these functions append one line per
 * call to the shared `seen`, which each test clears before running a script. The target test
 * installs a FakeTargets for one run and then removes it, so the lookups it asked for can be
 * compared in order.
 */
#include "game/scripting/ScriptApi.h"
#include "game/scripting/ScriptArguments.h"
#include "game/scripting/ScriptCalls.h"
#include "game/scripting/ScriptTargets.h"

#include "ScriptProbe.h"
#include "engine/core/NameHash.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <set>
#include <stdexcept>

namespace
{
// Renders an optional as its value or as "-" when empty, so each reader's verdict fills one column
// of a line in `seen`.
std::string text(const boost::optional<std::string>& value)
{
    return value ? *value : "-";
}

std::string text(const boost::optional<double>& value)
{
    // std::to_string prints six decimals, so 12 becomes "12.000000" in the expected lines.
    return value ? std::to_string(*value) : "-";
}

std::string text(const boost::optional<bool>& value)
{
    return value ? (*value ? "true" : "false") : "-";
}

// Shared by every probe function below and never emptied by them, so each test clears it before
// its script runs.
std::vector<std::string> seen;

// Only declared: it is used as the tag parameter of Name and needs no definition.
struct ProbeNames;

std::string text(const boost::optional<Name<ProbeNames>>& value)
{
    // The instance follows '#'; a name read from plain text such as '12' shows -1 here.
    return value ? value->str() + "#" + std::to_string(value->instance) : "-";
}

// readArgument(x): how each reader takes its first argument.
int readArgument(lua_State* lua)
{
    // All four readers inspect the same argument 1, so one line shows which kinds accept that
    // value.
    seen.push_back(text(stringArgument(lua, 1)) + " | " + text(numberArgument(lua, 1)) + " | " +
                   text(booleanArgument(lua, 1)) + " | " + text(nameArgument<ProbeNames>(lua, 1)));
    return 0;
}

// readOptional(s, n, b): the three readers with defaults.
int readOptional(lua_State* lua)
{
    // A default is used whenever the argument is not of the reader's kind: readOptional({}, 'x',
    // 1) yields "dflt | 7.500000 | true", because a table is no string, 'x' is not numeric and 1
    // is no boolean.
    seen.push_back(stringArgument(lua, 1, "dflt") + " | " + std::to_string(numberArgument(lua, 2, 7.5)) + " | " +
                   (booleanArgument(lua, 3, true) ? "true" : "false"));
    return 0;
}

int throwing(lua_State* lua)
{
    // A value is pushed before the throw, and the test expects the caller to get nil, so this
    // string must not become the result.
    lua_pushstring(lua, "pushed before the throw");
    throw std::runtime_error("fails");
}

int answer(lua_State* lua)
{
    // numberResult's return value is the function's result count; the test reads back 42.
    return numberResult(lua, 42);
}

// Records the keys it is asked for; finds what the test put in `found`.
class FakeTargets : public ScriptTargets
{
public:
    Gamecore::Zone* findZone(std::uint32_t zone) override
    {
        asked.push_back("zone " + std::to_string(zone));
        // Only the hash of "village" finds a zone, so looking up the whole dotted string as a zone
        // fails.
        return zone == nameHashString("village") ? reinterpret_cast<Gamecore::Zone*>(&marker) : nullptr;
    }
    Gamecore::Location* findLocation(std::uint32_t zone, std::uint32_t location) override
    {
        asked.push_back("location " + std::to_string(zone) + " " + std::to_string(location));
        // Every location and object lookup succeeds; callers here only compare the pointer with
        // null.
        return reinterpret_cast<Gamecore::Location*>(&marker);
    }
    Gamecore::Object* findObject(const ObjectPath& path) override
    {
        asked.push_back("object " + std::to_string(path.zone) + " " + std::to_string(path.location) + " " +
                        std::to_string(path.object));
        return reinterpret_cast<Gamecore::Object*>(&marker);
    }

    std::vector<std::string> asked;
    // Its address is what each successful lookup returns; it is never read through those pointers.
    char marker = 0;
};

// findTargets(x): 1 for each of object, location and zone found from the same argument, else 0.
int findTargets(lua_State* lua)
{
    // The object, location and zone lookups run in this order, and the test checks that order in
    // `asked`.
    const bool object = objectArgument(lua, 1) != nullptr;
    const bool location = locationArgument(lua, 1) != nullptr;
    const bool zone = zoneArgument(lua, 1) != nullptr;
    seen.push_back(std::to_string(object) + std::to_string(location) + std::to_string(zone));
    return 0;
}
}

TEST(ScriptApiRegistry, Holds181NamesInRegistrationOrder)
{
    // 181 entries and 181 distinct names together show that no name is registered twice.
    ASSERT_EQ(scriptApiEntryCount(), 181u);
    std::set<std::string> names;
    for (std::size_t i = 0; i < scriptApiEntryCount(); ++i)
        names.insert(scriptApiEntries()[i].name);
    EXPECT_EQ(names.size(), 181u);
    // The first and last of each family.
    const std::pair<std::size_t, const char*> positions[] = {
        {1, "getString"}, {2, "gotoState"}, {22, "requestParticlesPresim"}, {23, "gotoLocation"},
        {49, "exitMinigame"}, {52, "disallowZoneAccess"}, {53, "showDialog"}, {58, "showConfirmationDialog"},
        {59, "addInventoryObject"}, {72, "enableJournalPage"}, {73, "wasMinigameEnteredBanishSpirits"},
        {93, "isMinigameStartedHexBones"}, {162, "revealSpirits_finish"}, {163, "showHint"}, {172, "log"},
        {174, "logError"}, {175, "addAnywhereAppliable"}, {181, "endGame"}};
    // The positions are counted from 1, hence the -1 when indexing.
    for (const auto& position : positions)
        EXPECT_STREQ(scriptApiEntries()[position.first - 1].name, position.second) << position.first;
}

TEST(ScriptApiRegistry, EveryNameIsAFunctionAndTheMinigameQueriesAnswerNilWithoutAGame)
{
    ScriptProbe probe;
    std::string script;
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < scriptApiEntryCount(); ++i)
    {
        const std::string name = scriptApiEntries()[i].name;
        EXPECT_TRUE(scriptApiEntries()[i].function) << name;
        // `name ~= nil` is true only when the name is bound as a global function.
        script += "report('" + name + "', " + name + " ~= nil) ";
        expected.push_back(name + " true");
    }
    runScriptString(script, "/test");
    EXPECT_EQ(probe.take(), expected);

    // Entries 73 to 162 read the minigames' records: with no game running there is none to read.
    script.clear();
    expected.clear();
    // Zero-based 72 to 161 are entries 73 to 162.
    for (std::size_t i = 72; i < 162; ++i)
    {
        const std::string name = scriptApiEntries()[i].name;
        // The trailing 'end' makes the nil show up as a real argument to report and shows the
        // script went on past the call.
        script += "report('" + name + "', " + name + "('holy_water'), 'end') ";
        expected.push_back(name + " nil end");
    }
    runScriptString(script, "/test");
    EXPECT_EQ(probe.take(), expected);
}

TEST(ScriptArguments, EachReaderTakesOnlyItsOwnKind)
{
    ScriptProbe probe;
    const ScopedScriptFunction read("readArgument", guardedScriptFunction<readArgument>);
    const ScopedScriptFunction optional("readOptional", guardedScriptFunction<readOptional>);
    seen.clear();
    runScriptString("readArgument(12) readArgument('12') readArgument('x') readArgument(nil) readArgument(1) "
                    "readArgument(true) readArgument({}) readArgument()",
                    "/test");
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "12 | 12.000000 | - | 12#-1",   // a number passes the string test
                        "12 | 12.000000 | - | 12#-1",   // a numeric string passes the number test
                        "x | - | - | x#-1",             // names intern any text, matching any instance
                        "- | - | - | -",                // nil is no boolean
                        "1 | 1.000000 | - | 1#-1",      // nor is 1
                        "- | - | true | -",
                        "- | - | - | -",
                        "- | - | - | -"}));

    seen.clear();
    runScriptString("readOptional() readOptional({}, 'x', 1) readOptional('s', '2', false) readOptional(3, 4, nil)", "/test");
    EXPECT_EQ(seen, (std::vector<std::string>{"dflt | 7.500000 | true", "dflt | 7.500000 | true",
                                              "s | 2.000000 | false", "3 | 4.000000 | true"}));
}

TEST(ScriptArguments, AnExceptionEndsTheFunctionWithNoResultAndTheScriptGoesOn)
{
    ScriptProbe probe;
    const ScopedScriptFunction thrower("thrower", guardedScriptFunction<throwing>);
    const ScopedScriptFunction query("answer", guardedScriptFunction<answer>);
    // The thrower yields nil to `r`, and the later answer() still runs and returns 42.
    runScriptString("local r = thrower() report(r) report(answer())", "/test");
    EXPECT_EQ(probe.take(), (std::vector<std::string>{"nil", "42"}));
}

TEST(ScriptTargets, ArgumentsNameTheirTargetsByHashedParts)
{
    ScriptProbe probe;
    const ScopedScriptFunction find("findTargets", guardedScriptFunction<findTargets>);
    seen.clear();
    runScriptString("findTargets('village.square.well')", "/test");
    // With no targets installed, every reader fails without asking anything.
    EXPECT_EQ(seen, std::vector<std::string>{"000"}); // no game data: nothing is found, nothing asked

    FakeTargets targets;
    installScriptTargets(&targets);
    seen.clear();
    runScriptString("findTargets('village.square.well') findTargets('village') findTargets(false)", "/test");
    // Removed straight after the run because `targets` lives on this test's stack.
    installScriptTargets(nullptr);
    const std::string village = std::to_string(nameHashString("village"));
    const std::string square = std::to_string(nameHashString("square"));
    // 'village.square.well' finds an object (village, square, well) and a location (village,
    // square), but as a zone hashes the whole string, so "110"; 'village' fills the missing parts
    // with 0 and all three are found, "111"; false asks nothing.
    EXPECT_EQ(seen, (std::vector<std::string>{"110", "111", "000"}));
    EXPECT_EQ(targets.asked, (std::vector<std::string>{
                                 "object " + village + " " + square + " " + std::to_string(nameHashString("well")),
                                 "location " + village + " " + square,
                                 "zone " + std::to_string(nameHashString("village.square.well")),
                                 "object " + village + " 0 0", "location " + village + " 0", "zone " + village}));
}
