/*
 * Tests how a scene object drives its script's state machine: state changes with their leave and
 * enter callbacks, starting instances at a location, mouse, inventory, animation and spirit
 * events, timers, and a state change made inside a callback. The fixture writes each script as a
 * data file, builds an Object on the machine read from it, and registers the object in both the
 * location's list and its key map. Scripts call "report", which ScriptReports collects as lines
 * and gives back through take; while an object is watched, each line ends with " @" and that
 * object's current state. Each "---name" line in the script texts starts the handlers of one
 * state.
 */
#include "game/data/Location.h"
#include "game/data/Object.h"
#include "game/data/Zone.h"

#include "ZoneTestRig.h"
#include "engine/core/NameHash.h"
#include "game/scripting/CurrentScript.h"
#include "game/scripting/LuaFsmInst.h"

#include <boost/optional/optional_io.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using Gamecore::Location;
using Gamecore::Object;
using Gamecore::ObjectPtr;

namespace
{
typedef std::vector<std::string> Lines;

// Objects of the location "town.square" whose scripts report their callbacks.
struct SceneObjectScriptTest : ZoneTesting::DataFiles
{
    // Registers "report" as the one script function whose calls are collected.
    ZoneTesting::ScriptReports reports{"report"};
    Gamecore::Zone zone{"town"};
    // With the zone "town" and the location "square", object full names read "town.square.<name>".
    Location location{&zone, "square"};

    // An object on the machine of the script text, stored as "/locations/square/<name>.lua".
    ObjectPtr withScript(const std::string& name, const std::string& script)
    {
        // Written while the tree stays mounted, so the script manager can read it by path just
        // after.
        write("locations/square/" + name + ".lua", script);
        ObjectPtr object(new Object(&location, name));
        // The machine is looked up by path without the ".lua" extension; the new instance has no
        // current state.
        object->script = scripts.get("/locations/square/" + name)->createInstance();
        location.objects.push_back(object);
        // Both the list and the key map are filled, as loaded objects have them; initObjectScripts
        // starts objects in key order.
        location.objectsByKey[object->key] = object;
        return object;
    }
};

// State a handles leave, enter and click; state b handles only enter and leave, so a click in b
// runs nothing.
const char* const twoStates =
    "---a\n"
    "function onStateLeave(o) report('leave a', o) end\n"
    "function onStateEnter(o) report('enter a', o) end\n"
    "function onLMouseUp(o) report('click a', o) end\n"
    "---b\n"
    "function onStateEnter(o) report('enter b', o) end\n"
    "function onStateLeave(o) report('leave b', o) end\n";

TEST_F(SceneObjectScriptTest, GotoStateLeavesTheOldStateThenEntersTheNewOne)
{
    const ObjectPtr lamp = withScript("lamp", twoStates);
    reports.watch(lamp.get());

    lamp->gotoState(nameHashString("a"));
    // An instance without a state has nothing to leave, so only the enter runs.
    EXPECT_EQ(reports.take(), (Lines{"report|enter a|town.square.lamp @a"})) << "no state yet: nothing to leave";

    lamp->gotoState(nameHashString("b"));
    EXPECT_EQ(reports.take(), (Lines{"report|leave a|town.square.lamp @a", "report|enter b|town.square.lamp @b"}));

    lamp->gotoState(nameHashString("gone"));
    // Leaving b still runs even though the target state is missing from the machine.
    EXPECT_EQ(reports.take(), (Lines{"report|leave b|town.square.lamp @b"}));
    EXPECT_EQ(lamp->script->currentState, nameHashString("gone")) << "set even when the machine lacks it";

    lamp->gotoState(nameHashString("a"));
    // Nothing is left from a state the machine lacks; only the enter of the known state runs.
    EXPECT_EQ(reports.take(), (Lines{"report|enter a|town.square.lamp @a"})) << "a state the machine lacks is not left";
    // Every callback pops what it pushed, so the stack is empty once the calls return.
    EXPECT_TRUE(currentScriptStack.empty());
}

TEST_F(SceneObjectScriptTest, InitObjectScriptsStartsOnlyInstancesWithoutAValidState)
{
    const ObjectPtr fresh = withScript("fresh", twoStates);
    const ObjectPtr stale = withScript("stale", twoStates);
    const ObjectPtr settled = withScript("settled", twoStates);
    // An object without a script, which initObjectScripts must pass over.
    const ObjectPtr plain(new Object(&location, "plain"));
    location.objects.push_back(plain);
    location.objectsByKey[plain->key] = plain;
    // The stale instance has a state missing from its machine, while the settled one has the valid
    // state b.
    stale->script->currentState = nameHashString("removed");
    settled->script->currentState = nameHashString("b");

    location.initObjectScripts();

    // Keys come from the objects, so sorting by key gives the order the location starts them in.
    std::vector<std::pair<std::uint32_t, std::string>> expected{
        {fresh->key, "report|enter a|town.square.fresh"}, {stale->key, "report|enter a|town.square.stale"}};
    std::sort(expected.begin(), expected.end());
    // Lines have no state suffix because no object is watched here.
    EXPECT_EQ(reports.take(), (Lines{expected[0].second, expected[1].second})) << "in ascending key order";
    EXPECT_EQ(fresh->script->currentState, nameHashString("a"));
    EXPECT_EQ(stale->script->currentState, nameHashString("a"));
    EXPECT_EQ(settled->script->currentState, nameHashString("b"));

    location.initObjectScripts();
    // A second call finds every instance in a valid state and starts nothing.
    EXPECT_TRUE(reports.take().empty()) << "every instance has a state of its machine now";
}

TEST_F(SceneObjectScriptTest, MouseEventTypesCallTheirFunctionsInTheCurrentState)
{
    const ObjectPtr lamp = withScript("lamp",
        "---a\n"
        "function onLMouseDown(o) report('onLMouseDown', o) end\n"
        "function onLMouseUp(o) report('onLMouseUp', o) end\n"
        "function onRMouseDown(o) report('onRMouseDown', o) end\n"
        "function onRMouseUp(o) report('onRMouseUp', o) end\n"
        "function onMMouseDown(o) report('onMMouseDown', o) end\n"
        "function onMMouseUp(o) report('onMMouseUp', o) end\n"
        "function onMouseMove(o) report('onMouseMove', o) end\n"
        "function onSpiritRevealed(o) report('onSpiritRevealed', o) end\n"
        "---quiet\n");
    lamp->onMouseEvent(1);
    // Without a current state, no function is looked up or called.
    EXPECT_TRUE(reports.take().empty()) << "no state yet: nothing runs";

    lamp->script->currentState = nameHashString("a");
    const char* const functions[] = {
        "onLMouseDown", "onLMouseUp", "onRMouseDown", "onRMouseUp", "onMMouseDown", "onMMouseUp", "onMouseMove"};
    // The type picks the function by position: 0 gives onLMouseDown, 1 gives onLMouseUp, up to 6
    // for onMouseMove.
    for (int type = 0; type < 7; ++type)
    {
        lamp->onMouseEvent(type);
        EXPECT_EQ(reports.take(), (Lines{std::string("report|") + functions[type] + "|town.square.lamp"})) << type;
    }
    lamp->onMouseEvent(-1);
    lamp->onMouseEvent(7);
    EXPECT_TRUE(reports.take().empty()) << "types outside 0 to 6 call nothing";
    lamp->onSpiritRevealed();
    EXPECT_EQ(reports.take(), (Lines{"report|onSpiritRevealed|town.square.lamp"}));

    // State quiet exists but defines none of the handlers, so nothing is called.
    lamp->script->currentState = nameHashString("quiet");
    lamp->onMouseEvent(1);
    lamp->onSpiritRevealed();
    EXPECT_TRUE(reports.take().empty()) << "the current state defines none of them";

    // Each call on an object without a script, including gotoState, does nothing.
    Object plain(&location, "plain");
    plain.onMouseEvent(1);
    plain.onInventoryApplied(Name<Gamecore::InventoryObject>("key"));
    plain.onAnimationFinished("/x");
    plain.gotoState(nameHashString("a"));
    EXPECT_TRUE(reports.take().empty()) << "an object without a script calls nothing";
}

TEST_F(SceneObjectScriptTest, CallsHandTheirArgumentsOverUnchanged)
{
    const ObjectPtr lamp = withScript("lamp",
        "---a\n"
        "function onInventoryApplied(o, item) report('applied', o, item) end\n"
        "function onAnimationFinished(o, animation) report('finished', o, animation) end\n"
        "function onLMouseUp(o) report('click', o) end\n");
    lamp->script->currentState = nameHashString("a");

    // Only the item's name reaches the script; the instance number 2 does not appear in the
    // report.
    lamp->onInventoryApplied(Name<Gamecore::InventoryObject>("rusty_key").withInstance(2));
    // Paths are made relative to "/locations/square/": "/locations/square/x" gives "x", the
    // unslashed "locations/square/anim/x" gives "anim/x", and "/locations/b/x" gives "../b/x".
    lamp->onAnimationFinished("/locations/square/x");
    lamp->onAnimationFinished("locations/square/anim/x");
    lamp->onAnimationFinished("/locations/b/x");
    EXPECT_EQ(reports.take(), (Lines{
        "report|applied|town.square.lamp|rusty_key",
        "report|finished|town.square.lamp|x",
        "report|finished|town.square.lamp|anim/x",
        "report|finished|town.square.lamp|../b/x",
    }));

    // Names that would break a call pasted together as script text.
    const std::string odd = "say \"hi\", \\n\nthen')";
    ObjectPtr strange(new Object(&location, odd));
    // Shares the lamp's instance, so it runs in the lamp's state a.
    strange->script = lamp->script;
    strange->onMouseEvent(1);
    strange->onInventoryApplied(Name<Gamecore::InventoryObject>(odd));
    EXPECT_EQ(reports.take(), (Lines{
        "report|click|town.square." + odd,
        "report|applied|town.square." + odd + "|" + odd,
    }));
}

TEST_F(SceneObjectScriptTest, ATimerBelowZeroIsClearedAndCallsOnTimerOnce)
{
    const ObjectPtr lamp = withScript("lamp", "---a\nfunction onTimer(o) report('timer', o) end\n");
    lamp->script->currentState = nameHashString("a");
    // Trace: 0.5 minus 0.25 gives 0.25, minus 0.25 gives 0.0 and stays set, and minus 0.125 gives
    // -0.125, which clears the timer and calls onTimer once.
    lamp->setTimer(0.5);
    location.update(0.25);
    EXPECT_EQ(lamp->timer, 0.25);
    EXPECT_TRUE(reports.take().empty());
    location.update(0.25);
    EXPECT_EQ(lamp->timer, 0.0) << "0 is not below 0";
    location.update(0.125);
    EXPECT_FALSE(lamp->timer);
    EXPECT_EQ(reports.take(), (Lines{"report|timer|town.square.lamp"}));
    // With the timer cleared, later updates call nothing.
    location.update(1.0);
    EXPECT_TRUE(reports.take().empty());

    Object plain(&location, "plain");
    plain.setTimer(0.1);
    plain.update(0.25);
    plain.update(0.25);
    ASSERT_TRUE(plain.timer) << "without a script the timer stays set";
    // Worked value: 0.1 - 0.25 - 0.25 = -0.4; with no script to call, the timer keeps counting
    // down.
    EXPECT_DOUBLE_EQ(*plain.timer, -0.4);
}

TEST_F(SceneObjectScriptTest, AStateChangeInsideACallbackRunsBeforeTheCallbackGoesOn)
{
    // A function the scripts call to change the object's state, as the script API's "gotoState" does.
    static Object* target = nullptr;
    // The lambda captures nothing, so it reaches the object through the static target; the
    // function stays registered for this object's lifetime.
    const ScopedScriptFunction switcher("switch", [](lua_State*) -> int {
        target->gotoState(nameHashString("b"));
        return 0;
    });
    const ObjectPtr switching = withScript("switching",
        "---a\n"
        "function onLMouseUp(o) report('before', o) switch() report('after', o) end\n"
        "function onStateLeave(o) report('leave a', o) end\n"
        "---b\n"
        "function onStateEnter(o) report('enter b', o) end\n");
    switching->script->currentState = nameHashString("a");
    // The target must be set before the click, because the switch runs inside the click handler.
    target = switching.get();
    reports.watch(switching.get());
    switching->onMouseEvent(1);
    // The leave and enter run nested inside the click handler, and "after" then reports the new
    // state b.
    EXPECT_EQ(reports.take(), (Lines{
        "report|before|town.square.switching @a",
        "report|leave a|town.square.switching @a",
        "report|enter b|town.square.switching @b",
        "report|after|town.square.switching @b",
    }));
    // Even after nested calls, the stack ends empty.
    EXPECT_TRUE(currentScriptStack.empty());
}
}
