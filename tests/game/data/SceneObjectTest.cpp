/*
 * Checks how a scene object is read from one XML element, how its attached animations are found
 * and removed, and how it is saved and loaded again. The fixture builds the zone "town" with the
 * location "square", parses each fixture string with TinyXML and passes the root element to
 * Object::load together with the location file's path, so relative paths in the element resolve
 * against "/locations/square/". Script tests first write a Lua file through the DataFiles base so
 * that a script element can find it. Save and load checks go through ZoneTesting::savedText and
 * loadText and compare archive text.
 */
#include "game/data/Location.h"
#include "game/data/Object.h"
#include "game/data/Zone.h"

#include "ZoneTestRig.h"
#include "engine/anim/AnimationSetSlot.h"
#include "engine/core/NameHash.h"
#include "engine/core/TiXmlExt.h"
#include "game/scripting/LuaFsmInst.h"

#include <boost/optional/optional_io.hpp>
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cmath>
#include <string>

using Gamecore::Location;
using Gamecore::Object;
using Gamecore::ObjectPtr;

namespace
{
struct SceneObjectTest : ZoneTesting::DataFiles
{
    // Declared before location, because members are built in declaration order and location is
    // given &zone; swapping the two would hand the location a zone that is not yet built.
    Gamecore::Zone zone{"town"};
    Location location{&zone, "square"};

    // Reads one object element as written in "/locations/square/square.loc".
    ObjectPtr read(const std::string& element)
    {
        TiXmlDocument document;
        document.Parse(element.c_str());
        // A parse failure throws std::runtime_error rather than a TiXmlExt exception, so a
        // mistyped fixture fails the test instead of passing an EXPECT_THROW that waits for a
        // reading error.
        if (document.Error())
            throw std::runtime_error("fixture does not parse: " + element);
        // The path is what relative sources are resolved against: "pics/lamp" becomes
        // "/locations/square/pics/lamp", "../anim/flicker" becomes "/locations/anim/flicker", and
        // "/materials/glow" stays as it is.
        return Object::load(&location, document.RootElement(), "/locations/square/square.loc");
    }
};

TEST_F(SceneObjectTest, AnObjectWithoutOptionalElementsTakesTheDefaults)
{
    const ObjectPtr object = read(R"(<object name="lamp"/>)");
    // The full name joins zone, location and object names with dots, while the key at the next
    // line hashes the object name alone.
    EXPECT_EQ(object->fullName, "town.square.lamp");
    EXPECT_EQ(object->key, nameHashString("lamp"));
    EXPECT_EQ(object->location, &location);
    EXPECT_EQ(object->position, Math::Vector3(0, 0, 0));
    EXPECT_EQ(object->rotation, 0.0f);
    EXPECT_EQ(object->alpha, 1.0f);
    EXPECT_EQ(object->scale, 1.0f);
    EXPECT_TRUE(object->interactive);
    EXPECT_TRUE(object->enabled);
    EXPECT_TRUE(object->visible);
    EXPECT_TRUE(object->sceneLooped) << "true until a scene element sets it";
    EXPECT_FALSE(object->attachedScene);
    // Empty width and height mean no size was given, so the picture's own size applies, as the
    // message at the height check in the next test says.
    EXPECT_FALSE(object->width);
    EXPECT_FALSE(object->height);
    EXPECT_FALSE(object->texture);
    EXPECT_FALSE(object->sound);
    EXPECT_FALSE(object->script);
    EXPECT_TRUE(object->attachedAnimations.empty());
}

TEST_F(SceneObjectTest, ElementsSetTheirMembersWithPathsResolvedAgainstTheLocationFile)
{
    const ObjectPtr object = read(R"(<object name="lamp">
        <position x="10.5" y="-2" z="3"/>
        <rotationZ degrees="90"/>
        <texture src="pics/lamp"/>
        <material src="/materials/glow"/>
        <size width="64"/>
        <animation src="../anim/flicker"/>
        <pivot x="32" y="16"/>
        <alpha value="0.5"/>
        <scale value="2"/>
        <interactive value="0"/>
        <enable value="0"/>
        <visible value="0"/>
        <sound type="env" src="hum"/>
      </object>)");
    EXPECT_EQ(object->position, Math::Vector3(10.5f, -2, 3));
    // The element gives degrees and the object keeps radians: 90 degrees times 0.017453292 is
    // about 1.5708.
    EXPECT_FLOAT_EQ(object->rotation, 90 * 0.017453292f);
    EXPECT_EQ(object->texture, std::string("/locations/square/pics/lamp"));
    EXPECT_EQ(object->material, std::string("/materials/glow"));
    EXPECT_EQ(object->width, 64.0f);
    EXPECT_FALSE(object->height) << "only the width was given: the picture's own height applies";
    ASSERT_EQ(object->attachedAnimations.size(), 1u);
    const Object::AttachedAnimation& animation = object->attachedAnimations[0];
    // An animation element gives instance -1, looping, playing and time zero, because the element
    // states none of these.
    EXPECT_EQ(animation.name.str(), "/locations/anim/flicker");
    EXPECT_EQ(animation.name.instance, -1);
    EXPECT_TRUE(animation.looped);
    EXPECT_TRUE(animation.playing);
    EXPECT_EQ(animation.time, 0.0);
    EXPECT_EQ(object->pivot, Math::Vector2(32, 16));
    EXPECT_EQ(object->alpha, 0.5f);
    EXPECT_EQ(object->scale, 2.0f);
    EXPECT_FALSE(object->interactive);
    EXPECT_FALSE(object->enabled);
    EXPECT_FALSE(object->visible);
    ASSERT_TRUE(object->sound);
    // The sound type "env" maps to soundAmbient, and the sound's src resolves like the other
    // paths.
    EXPECT_EQ(object->sound->type, Object::soundAmbient);
    EXPECT_EQ(object->sound->path, "/locations/square/hum");
}

TEST_F(SceneObjectTest, ParticleSystemsKeepTheirOrderAndPresimulationTimes)
{
    const ObjectPtr object = read(R"(<object name="fire">
        <particles src="sparks" presim="1.5"/>
        <particles src="/fx/smoke"/>
        <scene src="brazier" particles="embers" presim="2">
          <particles src="glow" presim="0.25"/>
          <particles src="ash"/>
        </scene>
      </object>)");
    EXPECT_EQ(object->particleSystems, (std::vector<std::string>{"/locations/square/sparks", "/fx/smoke"}));
    // A particles element without presim gets 0.0, so the two vectors stay the same length and
    // pair up by index.
    EXPECT_EQ(object->particlePresims, (std::vector<double>{1.5, 0.0}));
    ASSERT_TRUE(object->attachedScene);
    EXPECT_EQ(object->attachedScene->path, "/locations/square/brazier");
    // The scene's own "particles" attribute comes first, then its nested particles elements in
    // file order; their presims line up in the same way, 2 then 0.25 then 0.0.
    EXPECT_EQ(object->attachedScene->particleSystems,
        (std::vector<std::string>{"/locations/square/embers", "/locations/square/glow", "/locations/square/ash"}));
    EXPECT_EQ(object->attachedScene->particlePresims, (std::vector<double>{2.0, 0.25, 0.0}));
    // A scene element turns sceneLooped off unless it carries looped="1", as the next line shows.
    EXPECT_FALSE(object->sceneLooped) << "a scene without \"looped\" does not loop";

    EXPECT_TRUE(read(R"(<object name="a"><scene src="s" looped="1"/></object>)")->sceneLooped);
}

// Each of these element texts makes the object unreadable.
TEST_F(SceneObjectTest, BadElementsRaiseAReadingError)
{
    // Flags accept only numbers, so "yes" and "true" fail where "1" passes; "9O" ends in a letter;
    // an empty height is not a number; texture, script and scene fail without src.
    const char* cases[] = {
        R"(<object/>)",                                          // no name
        R"(<object name="a"><sound type="music" src="x"/></object>)", // neither "sfx" nor "env"
        R"(<object name="a"><sound src="x"/></object>)",
        R"(<object name="a"><position x="left"/></object>)",    // present optional numbers must convert
        R"(<object name="a"><rotationZ degrees="9O"/></object>)",
        R"(<object name="a"><size height=""/></object>)",
        R"(<object name="a"><particles src="p" presim="soon"/></object>)",
        R"(<object name="a"><scene src="s" looped="yes"/></object>)",
        R"(<object name="a"><alpha/></object>)",
        R"(<object name="a"><visible value="true"/></object>)",
        R"(<object name="a"><texture/></object>)",
        R"(<object name="a"><script/></object>)",
        R"(<object name="a"><scene particles="p"/></object>)",
    };
    for (const char* element : cases)
        EXPECT_THROW(read(element), TiXmlExt::Exception) << element;
}

TEST_F(SceneObjectTest, AScriptElementGivesAnInstanceOfItsMachineWithoutAState)
{
    // The file sits next to the location file, which is where the relative src "lamp" of the
    // script element resolves to.
    write("locations/square/lamp.lua", "---off\nfunction onLMouseUp(o) end\n---on\n");
    const ObjectPtr object = read(R"(<object name="lamp"><script src="lamp"/></object>)");
    ASSERT_TRUE(object->script);
    // The machine's name is the resolved path without the ".lua" extension.
    EXPECT_EQ(object->script->fsm->name, "/locations/square/lamp");
    EXPECT_FALSE(object->script->currentState);

    const ObjectPtr missing = read(R"(<object name="post"><script src="nothing_here"/></object>)");
    ASSERT_TRUE(missing->script);
    // A script that cannot be found still gives an instance, one that uses the loader's default
    // machine instead of the missing one.
    EXPECT_EQ(missing->script->fsm, scripts.getDefaultResource()) << "a missing script takes the default machine";
}

TEST_F(SceneObjectTest, FindAttachedAnimationMatchesAnyInstanceForANegativeOne)
{
    // Built straight from a location and a name, with no XML, so it has no attached animations
    // until the next lines add them.
    Object object(&location, "door");
    const Name<AnimationSetTag> open("/anim/open");
    object.addAttachedAnimation(Name<AnimationSetTag>("/anim/close"), false, true, 0.0);
    object.addAttachedAnimation(open.withInstance(3), false, true, 0.0);
    object.addAttachedAnimation(open.withInstance(5), true, false, 0.0);

    // A query with instance -1 matches the first entry with the same path whatever its instance,
    // so instance 3 at index 1 wins over instance 5 at index 2.
    EXPECT_EQ(object.findAttachedAnimation(open), &object.attachedAnimations[1]) << "instance -1: the first of any";
    EXPECT_EQ(object.findAttachedAnimation(open.withInstance(5)), &object.attachedAnimations[2]);
    EXPECT_EQ(object.findAttachedAnimation(open.withInstance(4)), nullptr);
    EXPECT_EQ(object.findAttachedAnimation(Name<AnimationSetTag>("/anim/other")), nullptr);

    // Entry 0 now has instance -1 but another path, which shows that the path must still match.
    object.attachedAnimations[0].name = Name<AnimationSetTag>("/anim/close").withInstance(-1);
    object.removeAttachedAnimation(1);
    // Removing index 1 shifts instance 5 down to index 1, where the lookup now finds it.
    EXPECT_EQ(object.findAttachedAnimation(open), &object.attachedAnimations[1]);
    // An index past the end removes nothing: two entries remain.
    object.removeAttachedAnimation(7);
    EXPECT_EQ(object.attachedAnimations.size(), 2u);
}

// The saved object, field by field: position, pivot, rotation, width, height, texture, material,
// attached animations, alpha, scale, the three flags, particle systems, attached scene, scene looping,
// cursor, timer, then the script presence flag and the instance's state.
TEST_F(SceneObjectTest, SavedFormListsTheFieldsInTheirFixedOrder)
{
    write("locations/square/lamp.lua", "---off\n---on\n");
    // The sound is given, but no sound field appears in the expected text below, so sound is not
    // part of the saved form.
    const ObjectPtr object = read(R"(<object name="lamp"><script src="lamp"/><sound type="sfx" src="x"/></object>)");
    object->position = Math::Vector3(1, 2, 3);
    object->pivot = Math::Vector2(4, 5);
    object->rotation = 0.5f;
    object->width = 10.0f;
    object->texture = std::string("/t");
    object->addAttachedAnimation(Name<AnimationSetTag>("/a"), true, false, 1.5);
    object->alpha = 0.25f;
    object->scale = 2.0f;
    object->interactive = false;
    object->visible = false;
    object->particleSystems = {"/p"};
    object->particlePresims = {9.0};
    Object::AttachedScene scene;
    scene.path = "/s";
    scene.particleSystems = {"/q"};
    scene.particlePresims = {0.5};
    object->attachedScene = scene;
    object->sceneLooped = false;
    object->cursor = Name<Gamecore::Cursor>("hand");
    object->timer = 2.5;
    object->script->currentState = nameHashString("on");

    // Each optional is a nested element holding a presence bool and then the value if there is
    // one; each vector is an int count followed by its items; a Name is its string and an int
    // instance. The object's own particle presims are not saved, but the attached scene's are. The
    // three flags are interactive, enabled and visible, here 0, 1 and 0.
    const std::string expected =
        "<archive>\n"
        "<serializable>\n"
        "<serializable>\n<float value=\"1\" />\n<float value=\"2\" />\n<float value=\"3\" />\n</serializable>\n"
        "<serializable>\n<float value=\"4\" />\n<float value=\"5\" />\n</serializable>\n"
        "<float value=\"0.5\" />\n"
        "<serializable>\n<bool value=\"1\" />\n<float value=\"10\" />\n</serializable>\n"
        "<serializable>\n<bool value=\"0\" />\n</serializable>\n"
        "<serializable>\n<bool value=\"1\" />\n<string value=\"/t\" />\n</serializable>\n"
        "<serializable>\n<bool value=\"0\" />\n</serializable>\n"
        "<serializable>\n<int value=\"1\" />\n"
        "<serializable>\n<serializable>\n<string value=\"/a\" />\n<int value=\"-1\" />\n</serializable>\n"
        "<bool value=\"1\" />\n<bool value=\"0\" />\n<double value=\"1.5\" />\n</serializable>\n"
        "</serializable>\n"
        "<float value=\"0.25\" />\n<float value=\"2\" />\n"
        "<bool value=\"0\" />\n<bool value=\"1\" />\n<bool value=\"0\" />\n"
        "<serializable>\n<int value=\"1\" />\n<string value=\"/p\" />\n</serializable>\n"
        "<serializable>\n<bool value=\"1\" />\n"
        "<serializable>\n<string value=\"/s\" />\n"
        "<serializable>\n<int value=\"1\" />\n<string value=\"/q\" />\n</serializable>\n"
        "<serializable>\n<int value=\"1\" />\n<double value=\"0.5\" />\n</serializable>\n"
        "</serializable>\n"
        "</serializable>\n"
        "<bool value=\"0\" />\n"
        "<serializable>\n<bool value=\"1\" />\n"
        "<serializable>\n<string value=\"hand\" />\n<int value=\"-1\" />\n</serializable>\n"
        "</serializable>\n"
        "<serializable>\n<bool value=\"1\" />\n<double value=\"2.5\" />\n</serializable>\n"
        "<bool value=\"1\" />\n"
        "<serializable>\n<serializable>\n<bool value=\"1\" />\n<uint value=\"" +
        std::to_string(nameHashString("on")) +
        "\" />\n</serializable>\n</serializable>\n"
        "</serializable>\n"
        "</archive>\n";
    EXPECT_EQ(ZoneTesting::savedText(*object), expected);
}

TEST_F(SceneObjectTest, LoadingTheSavedFormGivesTheSameObject)
{
    write("locations/square/lamp.lua", "---off\n---on\n");
    const std::string element = R"(<object name="lamp"><script src="lamp"/></object>)";
    const ObjectPtr saved = read(element);
    saved->position = Math::Vector3(1, 2, 3);
    saved->height = 7.0f;
    saved->material = std::string("/m");
    saved->addAttachedAnimation(Name<AnimationSetTag>("/a").withInstance(2), false, true, 0.125);
    saved->enabled = false;
    saved->particleSystems = {"/p", "/r"};
    saved->timer = -0.5;
    saved->script->currentState = nameHashString("off");
    const std::string text = ZoneTesting::savedText(*saved);

    const ObjectPtr loaded = read(element);
    // The state is set to something other than the saved "off" first, so the check below shows
    // that loading really replaced it.
    loaded->script->currentState = nameHashString("on");
    ZoneTesting::loadText(*loaded, text);
    EXPECT_EQ(loaded->position, saved->position);
    EXPECT_EQ(loaded->height, 7.0f);
    EXPECT_EQ(loaded->material, std::string("/m"));
    ASSERT_EQ(loaded->attachedAnimations.size(), 1u);
    EXPECT_EQ(loaded->attachedAnimations[0].name, Name<AnimationSetTag>("/a").withInstance(2));
    EXPECT_EQ(loaded->attachedAnimations[0].time, 0.125);
    EXPECT_FALSE(loaded->enabled);
    EXPECT_EQ(loaded->timer, -0.5);
    EXPECT_EQ(loaded->script->currentState, nameHashString("off"));
    // Saving the loaded object again has to reproduce the text exactly, so no field is lost or
    // reordered in the round trip.
    EXPECT_EQ(ZoneTesting::savedText(*loaded), text);
}

TEST_F(SceneObjectTest, ASavedStateTheScriptLacksKeepsTheStateTheInstanceHad)
{
    write("locations/square/lamp.lua", "---off\n---on\n");
    const std::string element = R"(<object name="lamp"><script src="lamp"/></object>)";
    const ObjectPtr saved = read(element);
    // "broken" is not one of the states in the script file written above.
    saved->script->currentState = nameHashString("broken");
    const std::string text = ZoneTesting::savedText(*saved);

    const ObjectPtr loaded = read(element);
    loaded->script->currentState = nameHashString("on");
    ZoneTesting::loadText(*loaded, text);
    // Loading a state the machine lacks leaves the state the instance already had.
    EXPECT_EQ(loaded->script->currentState, nameHashString("on"));
}

TEST_F(SceneObjectTest, ACopySharesTheScriptInstance)
{
    write("locations/square/lamp.lua", "---off\n");
    const ObjectPtr object = read(R"(<object name="lamp"><script src="lamp"/><alpha value="0.5"/></object>)");
    const ObjectPtr copy(new Object(*object));
    // The copy holds the same script instance as the source, not a new one.
    EXPECT_EQ(copy->script, object->script);
    EXPECT_EQ(copy->alpha, 0.5f);
    EXPECT_EQ(copy->fullName, object->fullName);
    // The copy's count is its own: only the ObjectPtr that holds it, whatever the source's count
    // is.
    EXPECT_EQ(copy->referenceCount(), 1);
}
}
