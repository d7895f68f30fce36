/*
 * Checks that a location's object records survive being built into scene objects and read back,
 * and how those objects pick, set the cursor, fall back to default resources, play sounds and
 * draw. Each test plays a new game into the square, edits the records in place, and then calls
 * reenterSquare so the edits take effect. reenterSquare builds the square afresh by way of the
 * apothecary and steps one frame, whose store-back writes the scene state over the records.
 * object() finds a record by zone-relative name, node() finds the built scene object for a square
 * record, and screen() exposes the location state's lookups.
 */
#include "LocationRig.h"

#include "game/screens/location/LocationModes.h"

#include "engine/anim/AnimationSet.h"
#include "engine/anim/AnimationSetInst.h"
#include "engine/anim/AnimationSetSlot.h"
#include "engine/render/MaterialInst.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureInst.h"
#include "engine/render/TextureMan.h"
#include "engine/scene/SceneObject2d.h"
#include "engine/sound/SoundInst.h"
#include "game/data/Object.h"
#include "game/fsm/CursorRequest.h"

#include <boost/optional/optional_io.hpp>
#include <gtest/gtest.h>

namespace
{
const char* const fenwoLogo = "/menu/fenwologo";

class LocationObjects : public LocationScreenTest
{
protected:
    // Looks only in the "village" zone; yields null when the location is missing, otherwise
    // whatever findObject returns for the hashed name.
    static Gamecore::Object* object(const char* location, const char* name)
    {
        Gamecore::Location* found = record("village", location);
        return found ? found->findObject(nameHashString(name)) : nullptr;
    }

    // Builds the square anew from its records (by way of the apothecary) and runs one frame, whose
    // store-back writes the scene objects into the records.
    void reenterSquare()
    {
        go("village", "apothecary");
        go("village", "square");
        ASSERT_EQ(shown(), "square");
        game->step();
    }

    // Assumes the square record exists, since its lookup result is dereferenced without a check;
    // the scene object is then found from the record's object pointer.
    const SceneObject2d* node(const char* name) const
    {
        return screen()->findObjectNode(record("village", "square")->findObject(nameHashString(name)));
    }
};

// One row of the round-trip table: the fields are copied onto the stall as they stand, and
// boost::none in an optional means the record has no value there. The what text labels the row
// through SCOPED_TRACE.
struct ObjectRecord
{
    const char* what;
    Math::Vector3 position;
    Math::Vector2 pivot;
    float rotation;
    boost::optional<float> width;
    boost::optional<float> height;
    boost::optional<std::string> texture;
    boost::optional<std::string> material;
    float alpha;
    float scale;
    bool interactive;
    bool enabled;
    bool visible;
};
}

TEST_F(LocationObjects, WhatTheRecordGivesTheSceneObjectComesBackIntoTheRecord)
{
    playIntoSquare();
    // The rows cover a non-zero pivot with an automatic size, alpha 0.5 and scale 2; then a
    // negative rotation, an explicit 77 by 33 size and every flag off; then no texture at all. All
    // three run through the same stall record.
    const ObjectRecord records[] = {
        {"moved, turned, another picture and material", Math::Vector3(100.0f, 200.0f, 30.0f), Math::Vector2(5.0f, 6.0f),
         0.5f, boost::none, boost::none, std::string("/locations/square/note"), std::string("/materials/quad_tex_fade"),
         0.5f, 2.0f, true, true, true},
        {"turned back, sized, switched off", Math::Vector3(-4.0f, 0.0f, 60.0f), Math::Vector2(0.0f, 0.0f), -1.2f, 77.0f,
         33.0f, std::string("/locations/square/stall"), std::string("/materials/quad_tex"), 1.0f, 1.0f, false, false,
         false},
        {"without a picture", Math::Vector3(1.0f, 2.0f, 3.0f), Math::Vector2(0.0f, 0.0f), 0.0f, boost::none, boost::none,
         boost::none, std::string("/materials/quad_tex"), 0.25f, 0.5f, true, true, true},
    };
    for (const ObjectRecord& r : records)
    {
        SCOPED_TRACE(r.what);
        // The record pointer is looked up again on each pass and after re-entry, not kept across
        // reenterSquare.
        Gamecore::Object* stall = object("square", "stall");
        stall->position = r.position;
        stall->pivot = r.pivot;
        stall->rotation = r.rotation;
        stall->width = r.width;
        stall->height = r.height;
        stall->texture = r.texture;
        stall->material = r.material;
        stall->alpha = r.alpha;
        stall->scale = r.scale;
        stall->interactive = r.interactive;
        stall->enabled = r.enabled;
        stall->visible = r.visible;
        // The rebuilt scene object takes its state from these fields, and the frame's store-back
        // overwrites them, so the comparisons below pass only if nothing was lost or altered on
        // the way.
        reenterSquare();

        stall = object("square", "stall");
        EXPECT_EQ(stall->position.x, r.position.x);
        EXPECT_EQ(stall->position.y, r.position.y);
        EXPECT_EQ(stall->position.z, r.position.z);
        EXPECT_EQ(stall->pivot.x, r.pivot.x);
        EXPECT_EQ(stall->pivot.y, r.pivot.y);
        // Rotation alone is compared with a tolerance; the positions and pivots must come back
        // exactly.
        EXPECT_NEAR(stall->rotation, r.rotation, 1e-5);
        EXPECT_EQ(stall->width, r.width) << "a missing width stays missing while the size is automatic";
        EXPECT_EQ(stall->height, r.height);
        EXPECT_EQ(stall->texture, r.texture);
        EXPECT_EQ(stall->material, r.material);
        EXPECT_FLOAT_EQ(stall->alpha, r.alpha);
        EXPECT_FLOAT_EQ(stall->scale, r.scale);
        EXPECT_EQ(stall->interactive, r.interactive);
        EXPECT_EQ(stall->enabled, r.enabled);
        EXPECT_EQ(stall->visible, r.visible);
    }
}

TEST_F(LocationObjects, AttachedAnimationsResumeWhereTheyWereSaved)
{
    playIntoSquare();
    Gamecore::Object* stall = object("square", "stall");
    Gamecore::Object* note = object("square", "note");
    // The stall's animation is playing and looped from 0.75, and the note's is neither, held at
    // 0.25.
    stall->addAttachedAnimation(Name<AnimationSetTag>(fenwoLogo), true, true, 0.75);
    note->addAttachedAnimation(Name<AnimationSetTag>(fenwoLogo), false, false, 0.25);
    reenterSquare();
    ASSERT_EQ(stall->attachedAnimations.size(), 1u);
    EXPECT_NEAR(stall->attachedAnimations[0].time, 0.75, 1e-9) << "the entry's frame takes no time";
    // One more frame advances only the playing animation, by exactly game->frameTime: 0.75 becomes
    // 0.75 + frameTime.
    game->step();

    ASSERT_EQ(stall->attachedAnimations.size(), 1u);
    const Gamecore::Object::AttachedAnimation& playing = stall->attachedAnimations[0];
    EXPECT_EQ(playing.name.str(), fenwoLogo);
    EXPECT_TRUE(playing.playing);
    EXPECT_TRUE(playing.looped);
    EXPECT_NEAR(playing.time, 0.75 + game->frameTime, 1e-4) << "went on from the saved time";

    ASSERT_EQ(note->attachedAnimations.size(), 1u);
    const Gamecore::Object::AttachedAnimation& stopped = note->attachedAnimations[0];
    EXPECT_FALSE(stopped.playing);
    EXPECT_NEAR(stopped.time, 0.25, 1e-9) << "a stopped animation stays at its time";
}

TEST_F(LocationObjects, PickingTakesTheSmallestDepthThenTheEarlierObject)
{
    playIntoSquare();
    // The stall and the note over the same point: the note (z 40) is in front of the stall (z 50).
    Gamecore::Object* stall = object("square", "stall");
    Gamecore::Object* note = object("square", "note");
    note->position = Math::Vector3(500.0f, 260.0f, 40.0f);
    reenterSquare();
    // A point covered by both the stall's picture and the moved note's picture.
    const float x = 520.0f;
    const float y = 290.0f;
    std::vector<Gamecore::Object*> hits;
    screen()->collectObjectsAt(hits, x, y);
    // collectObjectsAt lists every hit in file order; choosing the front one is left to
    // frontmostObject, which takes the smallest z.
    ASSERT_EQ(hits, (std::vector<Gamecore::Object*>{stall, note})) << "in the file's order";
    EXPECT_EQ(FsmStates::Location::frontmostObject(hits), note);

    note->position.z = 50.0f;
    reenterSquare();
    hits.clear();
    screen()->collectObjectsAt(hits, x, y);
    EXPECT_EQ(FsmStates::Location::frontmostObject(hits), stall) << "equal depth: the earlier in the file";

    struct Case
    {
        const char* what;
        void (*change)(Gamecore::Object&);
    };
    // Each case breaks one condition for being hit, and the note must then drop out of the list,
    // leaving the stall alone.
    const Case never[] = {
        {"without a picture", [](Gamecore::Object& o) { o.texture = boost::none; }},
        {"invisible", [](Gamecore::Object& o) { o.visible = false; }},
        {"not interactive", [](Gamecore::Object& o) { o.interactive = false; }},
    };
    for (const Case& c : never)
    {
        SCOPED_TRACE(c.what);
        // The note record outlives re-entry, so its picture, visibility and interactivity are
        // restored on every pass before the case's change; otherwise an earlier case's change
        // would carry into the next.
        note = object("square", "note");
        note->texture = std::string("/locations/square/note");
        note->visible = true;
        note->interactive = true;
        c.change(*note);
        reenterSquare();
        hits.clear();
        screen()->collectObjectsAt(hits, x, y);
        EXPECT_EQ(hits, std::vector<Gamecore::Object*>{object("square", "stall")});
    }
}

TEST_F(LocationObjects, TheCursorIsTheFrontObjectsOwnOrIdle)
{
    playIntoSquare();
    // The lock cursor belongs to the stall, so it shows only while the mouse is over the stall.
    object("square", "stall")->cursor = Name<Gamecore::Cursor>("lock");
    // The note's script names its cursor; without one an object leaves the idle cursor.
    object("square", "note")->cursor = boost::none;
    reenterSquare();
    // The apothecary's first visit on the way handed the books over, which opened them over the square.
    game->stepClosingBooks();
    // The objects choose the cursor once the square has faded in.
    ASSERT_TRUE(game->runUntil<FsmStates::LocationStates::Normal>(120));
    // This point lies inside the stall's picture, 120 by 30 from its corner at (390, 250).
    game->moveMouse(510, 280);
    game->step();
    EXPECT_TRUE(currentCursorRequest().cursor.matches(Name<Gamecore::Cursor>("lock")));
    // A corner point with no object under it, which gives the idle cursor.
    game->moveMouse(10, 10);
    game->step();
    EXPECT_TRUE(currentCursorRequest().cursor.matches(Name<Gamecore::Cursor>("idle")));
    // Over the note, whose cursor was cleared, so the idle cursor stays.
    game->moveMouse(680, 360);
    game->step();
    EXPECT_TRUE(currentCursorRequest().cursor.matches(Name<Gamecore::Cursor>("idle"))) << "the note has none";
}

TEST_F(LocationObjects, MissingPicturesMaterialsSoundsAndAnimationsFallBackToTheDefaults)
{
    playIntoSquare();
    Gamecore::Object* stall = object("square", "stall");
    // Every path below names nothing in the data folders, so each resource has to take its
    // fallback.
    stall->texture = std::string("/nowhere/picture");
    stall->material = std::string("/nowhere/material");
    // An effect sound must land in the effects group, as checked further down.
    stall->sound = Gamecore::Object::Sound{"/nowhere/sound", Gamecore::Object::soundEffect};
    stall->addAttachedAnimation(Name<AnimationSetTag>("/nowhere/animation"), true, true, 0.0);
    reenterSquare();
    const SceneObject2d* built = node("stall");
    ASSERT_NE(built, nullptr);
    ASSERT_NE(built->getPicture(), nullptr);
    // The missing picture is replaced by the texture manager's default resource, not left empty.
    EXPECT_EQ(built->getPicture()->getTexture(), textureMan->getDefaultResource());
    EXPECT_NE(built->getMaterialInst()->getMaterial(), nullptr);
    const SoundInst* sound = screen()->findObjectSound(stall);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(&sound->group(), &game->machine().effectsSounds);
    // The unknown animation set keeps its entry through the store-back rather than being dropped.
    EXPECT_EQ(stall->attachedAnimations.size(), 1u);
}

TEST_F(LocationObjects, AnObjectSoundLoopsInItsGroupOnlyWhileTheObjectIsVisible)
{
    Fsm& machine = playIntoSquare();
    // The well's water object carries an "env" sound in the data.
    go("village", "well");
    Gamecore::Object* water = object("well", "water");
    ASSERT_NE(water, nullptr);
    const SoundInst* sound = screen()->findObjectSound(water);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(&sound->group(), &machine.ambientSounds) << "an \"env\" sound";
    EXPECT_TRUE(sound->isLooping());

    water->visible = false;
    // Leaving and coming back builds the well from its record again, now with the water invisible.
    go("village", "square");
    go("village", "well");
    sound = screen()->findObjectSound(water);
    ASSERT_NE(sound, nullptr) << "made, silent";
    EXPECT_FALSE(sound->isLooping());
    EXPECT_FALSE(sound->isPlaying());
}

TEST_F(LocationObjects, TheSquareIsDrawnWithItsBackgroundAndObjectsInPlace)
{
    playIntoSquare();
    // One more frame before the framebuffer is read back.
    game->step();
    const ReadbackFrame frame = game->frame();
    // The stall's red awning stripe, 120 x 30 into its picture at (390, 250).
    const std::uint32_t awning = DrawRig::rgb(frame.at(510, 280));
    // The packed value holds red in bits 16 to 23 and green in bits 8 to 15: a high red and a low
    // green mean the awning stripe was drawn there.
    EXPECT_GT((awning >> 16) & 0xFF, 150u);
    EXPECT_LT((awning >> 8) & 0xFF, 90u);
    // The sky at the top of the background gradient: blue over red.
    const std::uint32_t sky = DrawRig::rgb(frame.at(200, 20));
    // The low byte is blue; it must be bright and exceed red.
    EXPECT_GT(sky & 0xFF, (sky >> 16) & 0xFF);
    EXPECT_GT(sky & 0xFF, 150u);
}
