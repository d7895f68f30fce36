/*
 * Checks how the game machine reads its cursor table and how each updateCursor call turns the
 * shared cursor request into the shown picture, position, hot spot, particles and held-object
 * sprite. CursorTable adds a temporary folder to the game's folders and writes its own
 * cursors/cursors.xml there before the game starts. CursorStep starts the game on the sample's
 * cursors and throws unless the first state is the splashes, because the tests rely on the request
 * they write standing unchanged. Tests set fields of currentCursorRequest(), then call
 * updateCursor directly or step the game, and check the sprites.
 */
#include "game/fsm/Fsm.h"

#include "engine/anim/AnimationSet.h"
#include "engine/anim/AnimationSetMan.h"
#include "engine/anim/AnimationSetSlot.h"
#include "engine/particles/ParticleServices.h"
#include "engine/render/MeshComponent.h"
#include "engine/render/TextureInst.h"
#include "engine/render/TextureMan.h"
#include "engine/scene/SceneGame.h"
#include "engine/scene/SceneObject2d.h"
#include "game/fsm/CursorRequest.h"
#include "game/fsm/states/Intro.h"
#include "game/fsm/states/MainIdle.h"
#include "support/GameDriver.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

namespace
{
using CursorName = Name<Gamecore::Cursor>;

// The sample game with a cursor file of the test's own in front of the sample's.
class CursorTable : public GameTest
{
protected:
    // Runs before each test body, so the folder is already in the list when a test starts the game
    // and the cursors are read.
    CursorTable()
    {
        folders.push_back(overlay.path());
    }

    // Wraps the elements in the root element; each element name is a cursor name, and its spotX,
    // spotY and particles attributes are optional.
    void writeCursors(const std::string& body)
    {
        overlay.write("cursors/cursors.xml", "<cursors>" + body + "</cursors>");
    }

    // Throws with the cursor's name, so a missing entry fails the test with a readable message.
    const CursorEntry& entry(Fsm& machine, const char* name)
    {
        const auto found = machine.cursorTable.find(CursorName(name));
        if (found == machine.cursorTable.end())
            throw std::runtime_error(std::string("no cursor ") + name);
        return found->second;
    }

    TempDir overlay;
};

// The sample's cursors on the started game while the splashes run (they ask for no cursor, so the
// test's request stands).
class CursorStep : public GameTest
{
protected:
    // Throwing here stops any test that would otherwise run against a state whose screens write
    // their own cursor request.
    Fsm& start()
    {
        Fsm& machine = game->start();
        if (!game->state<FsmStates::Intro>())
            throw std::runtime_error("the game did not start with its splashes");
        return machine;
    }

    // The request is shared state: a field written here stays set for every later updateCursor
    // call and game step.
    static CursorRequest& request() { return currentCursorRequest(); }

    // Uses at(), so a name missing from the table throws rather than giving a null picture.
    static const TextureInst* pictureOf(Fsm& machine, const char* name)
    {
        return machine.cursorTable.at(CursorName(name)).picture.get();
    }
};
}

TEST_F(CursorTable, HotSpotsAndPicturesComeFromTheFileWithDefaultsForWhatIsMissing)
{
    writeCursors(R"(<idle spotX="8"/><interact spotY="3.5"/><nowhere spotX="1" spotY="2"/>)");
    Fsm& machine = game->start();
    // The table holds exactly the overlay file's three cursors and none of the sample's.
    ASSERT_EQ(machine.cursorTable.size(), 3u);
    EXPECT_FLOAT_EQ(entry(machine, "idle").spotX, 8.0f);
    EXPECT_FLOAT_EQ(entry(machine, "idle").spotY, 0.0f) << "a missing spotY is 0";
    EXPECT_FLOAT_EQ(entry(machine, "interact").spotX, 0.0f);
    EXPECT_FLOAT_EQ(entry(machine, "interact").spotY, 3.5f);
    // The overlay folder has no picture for "nowhere", so the entry falls back to the texture
    // manager's default texture.
    EXPECT_EQ(entry(machine, "nowhere").picture->getTexture(), textureMan->getDefaultResource())
        << "a cursor without its picture still exists, with the default picture";
    EXPECT_NE(entry(machine, "idle").picture->getTexture(), textureMan->getDefaultResource());
    // The holder puts the cursor's scene and particles in picture coordinates.
    const Math::Vector3& holder = entry(machine, "nowhere").holder->getPosition();
    // Worked example: "nowhere" has hot spot (1, 2), so its holder sits at (-1, -2), minus the hot
    // spot.
    EXPECT_FLOAT_EQ(holder.x, -1.0f);
    EXPECT_FLOAT_EQ(holder.y, -2.0f);
}

TEST_F(CursorTable, AFileThatCannotBeReadDefinesNoCursor)
{
    // The element is never closed, so the file cannot be parsed.
    writeCursors("<idle spotX=\"2\"");
    Fsm& machine = game->start();
    EXPECT_TRUE(machine.cursorTable.empty());
    ASSERT_NE(machine.cursorSprite, nullptr) << "the cursor sprites exist all the same";
    ASSERT_NE(machine.attachedCursorSprite, nullptr);
    currentCursorRequest().cursor = CursorName("idle");
    // With an empty table the lookup for "idle" fails, so the sprite is left with no picture.
    machine.updateCursor(10, 10);
    EXPECT_EQ(machine.cursorSprite->getPicture(), nullptr);
}

TEST_F(CursorTable, ReadingTheFileAgainLeavesOneEntryPerCursorOnALiveHolder)
{
    // "idle" appears twice; only the first element's values are kept.
    writeCursors(R"(<idle spotX="2" spotY="2"/><interact spotX="8"/><idle spotX="5"/>)");
    Fsm& machine = game->start();
    ASSERT_EQ(machine.cursorTable.size(), 2u);
    EXPECT_FLOAT_EQ(entry(machine, "idle").spotX, 2.0f) << "a second element of one name does not replace the first";
    // Reading the file again must not add duplicate entries, and each holder must belong to the
    // new cursor scene under the cursor sprite.
    machine.loadCursors();
    ASSERT_EQ(machine.cursorTable.size(), 2u);
    for (const auto& cursor : machine.cursorTable)
    {
        SCOPED_TRACE(cursor.first.str());
        ASSERT_NE(cursor.second.holder, nullptr);
        EXPECT_EQ(cursor.second.holder->getOwnerScene(), machine.cursorScene.get());
        EXPECT_EQ(cursor.second.holder->getParent(), machine.cursorSprite);
    }
    currentCursorRequest().cursor = CursorName("interact");
    // Two steps let the rebuilt scene be updated and drawn before the picture is checked.
    game->step(2); // the new scene is updated and drawn with the machine's frames
    EXPECT_EQ(machine.cursorSprite->getPicture(), entry(machine, "interact").picture.get());
}

TEST_F(CursorTable, SwitchingCursorsStopsTheFirstOnesParticlesBeforeTheNextOnesEmit)
{
    // One particles path starts at the root and the other is relative to the cursors file; both
    // must load a component.
    writeCursors(R"(<idle/><a particles="/particles/sparks.psysl"/><b particles="../particles/sparks.psysl"/>)");
    Fsm& machine = game->start();
    SceneNode* a = entry(machine, "a").holder;
    SceneNode* b = entry(machine, "b").holder;
    ASSERT_FALSE(a->getComponents().empty());
    ASSERT_FALSE(b->getComponents().empty()) << "a particles path is resolved against the file";
    // Holders are children of the cursor sprite, so checking the sprite covers every cursor's
    // emitters.
    EXPECT_FALSE(isAnyParticleEmitterEnabled(machine.cursorSprite)) << "no cursor emits before it is shown";
    CursorRequest& request = currentCursorRequest();
    request.cursor = CursorName("a");
    machine.updateCursor(10, 10);
    EXPECT_TRUE(isAnyParticleEmitterEnabled(a));
    machine.updateCursor(12, 10);
    EXPECT_TRUE(isAnyParticleEmitterEnabled(a)) << "staying on the cursor keeps it emitting";
    request.cursor = CursorName("b");
    // A single update both stops the old cursor's emitters and starts the new one's.
    machine.updateCursor(12, 10);
    EXPECT_FALSE(isAnyParticleEmitterEnabled(a));
    EXPECT_TRUE(isAnyParticleEmitterEnabled(b));
    request.cursor = CursorName("idle");
    // "idle" has no particles, so nothing under the sprite emits afterwards.
    machine.updateCursor(12, 10);
    EXPECT_FALSE(isAnyParticleEmitterEnabled(machine.cursorSprite));
}

TEST_F(CursorStep, AHeldObjectShowsTheTakingCursorUnlessAnOverlayIsOpen)
{
    Fsm& machine = start();
    machine.attachedCursorAllowed = true;
    struct Case
    {
        const char* what;
        const char* asked;
        bool held;
        bool overlay;
        const char* shown;
        bool attachedVisible;
    } cases[] = {
        {"nothing held", "interact", false, false, "interact", false},
        {"held: the taking cursor, whatever was asked", "idle", true, false, "interact_taking", true},
        {"held under an overlay: the asked cursor, no object", "idle", true, true, "idle", false},
    };
    // Holding an object with no overlay open replaces whatever cursor was asked for with
    // "interact_taking" and shows the attached sprite; an open overlay keeps the asked cursor and
    // hides the attached sprite.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        request().cursor = CursorName(c.asked);
        request().objectHeld = c.held;
        request().overlayOpen = c.overlay;
        machine.updateCursor(40, 50);
        EXPECT_EQ(machine.cursorSprite->getPicture(), pictureOf(machine, c.shown));
        EXPECT_EQ(machine.attachedCursorSprite->isVisible(), c.attachedVisible);
    }
}

TEST_F(CursorTable, AMissingCursorShowsNoPictureAndHidesTheHeldObjectForThatFrame)
{
    // The table lacks "interact_taking", which is the cursor chosen when an object is held and no
    // overlay is open.
    writeCursors(R"(<idle spotX="2" spotY="2"/>)"); // no "interact_taking"
    Fsm& machine = game->start();
    machine.attachedCursorAllowed = true;
    CursorRequest& request = currentCursorRequest();
    request.cursor = CursorName("idle");
    request.objectHeld = true;
    request.overlayOpen = true;
    machine.updateCursor(40, 50);
    ASSERT_EQ(machine.cursorSprite->getPicture(), entry(machine, "idle").picture.get());
    // The chosen cursor is missing, so the picture is cleared, the mesh is hidden and the held
    // object is hidden too.
    request.overlayOpen = false; // the held-object cursor now, which the table lacks
    machine.updateCursor(40, 50);
    EXPECT_EQ(machine.cursorSprite->getPicture(), nullptr);
    EXPECT_FALSE(machine.cursorSprite->getMeshComponent()->isVisible());
    EXPECT_FALSE(machine.attachedCursorSprite->isVisible());
    request.objectHeld = false;
    // Names are compared together with their instance: instance 3 does not match the table's
    // "idle".
    request.cursor = CursorName("idle").withInstance(3);
    machine.updateCursor(40, 50);
    EXPECT_EQ(machine.cursorSprite->getPicture(), nullptr) << "every cursor of the table is instance -1";
    request.cursor = CursorName("idle");
    machine.updateCursor(40, 50);
    // Going back to a cursor that exists restores both the picture and the mesh's visibility.
    EXPECT_EQ(machine.cursorSprite->getPicture(), entry(machine, "idle").picture.get());
    EXPECT_TRUE(machine.cursorSprite->getMeshComponent()->isVisible());
}

TEST_F(CursorStep, TheCursorFollowsTheMouseAtItsHotSpotUnlessHeldInPlace)
{
    Fsm& machine = start();
    // The sample's "interact" hot spot is (8, 2); it becomes the sprite's pivot, while the
    // position stays on the pointer at depth -100.
    request().cursor = CursorName("interact");
    machine.updateCursor(100, 120);
    EXPECT_EQ(machine.cursorSprite->getPosition(), Math::Vector3(100.0f, 120.0f, -100.0f));
    EXPECT_FLOAT_EQ(machine.cursorSprite->getPivotX(), 8.0f);
    EXPECT_FLOAT_EQ(machine.cursorSprite->getPivotY(), 2.0f);
    // With following turned off, updateCursor leaves the position alone, but setCursorPosition
    // still moves the sprite.
    machine.cursorFollowsMouse = false;
    machine.updateCursor(300, 20);
    EXPECT_EQ(machine.cursorSprite->getPosition(), Math::Vector3(100.0f, 120.0f, -100.0f));
    machine.setCursorPosition(7, 9);
    EXPECT_EQ(machine.cursorSprite->getPosition(), Math::Vector3(7.0f, 9.0f, -100.0f));
    machine.cursorFollowsMouse = true;
    // Turning following back on snaps the sprite to the next mouse position.
    machine.updateCursor(300, 20);
    EXPECT_EQ(machine.cursorSprite->getPosition(), Math::Vector3(300.0f, 20.0f, -100.0f));
}

TEST_F(CursorStep, TheApplyUsefulAnimationRunsOnlyForInteractWithAnObjectHeldAndNoOverlay)
{
    Fsm& machine = start();
    // The sample has no "/cursors/apply_useful": the default set stands in.
    AnimationSetSlot* slot = findAnimationSetSlot(machine.attachedCursorSprite->getAnimationSetSlots(),
                                                  animationSetMan->getDefaultResource().get());
    ASSERT_NE(slot, nullptr);
    // The slot is attached when the cursors are read but stays inactive until the case below asks
    // for it.
    EXPECT_FALSE(slot->active) << "ready, not playing";
    struct Case
    {
        const char* asked;
        bool held;
        bool overlay;
        bool active;
    } cases[] = {
        {"interact", true, false, true},
        {"interact", false, false, false},
        {"interact", true, true, false},
        {"idle", true, true, false},
    };
    // Only the first case, "interact" with an object held and no overlay, activates the slot.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.asked) + (c.held ? " held" : "") + (c.overlay ? " overlay" : ""));
        request().cursor = CursorName(c.asked);
        request().objectHeld = c.held;
        request().overlayOpen = c.overlay;
        machine.updateCursor(10, 10);
        EXPECT_EQ(slot->active, c.active);
    }
}

// The sample has no apply-useful set: the miss is remembered when the cursors are read, and no frame
// looks for it again; reading the cursors again does.
TEST_F(CursorStep, AMissingApplyUsefulSetIsSoughtOncePerReadingOfTheCursors)
{
    Fsm& machine = start();
    int lookups = 0;
    // The loader is added after the start, so the start's own lookup is not counted; it returns an
    // empty set, so every lookup misses again.
    animationSetMan->addLoader("counted", nullptr, [&lookups](const std::string& name, const std::string&) {
        if (name == "/cursors/apply_useful")
            ++lookups;
        return boost::intrusive_ptr<AnimationSet<SceneNode>>();
    });
    request().cursor = CursorName("interact");
    request().objectHeld = true;
    game->step(10);
    for (int i = 0; i < 10; ++i)
        machine.updateCursor(10, 10);
    EXPECT_EQ(lookups, 0);
    // Reading the cursors again looks the set up exactly once; the update that follows does not.
    machine.loadCursors();
    EXPECT_EQ(lookups, 1);
    machine.updateCursor(10, 10);
    EXPECT_EQ(lookups, 1);
    EXPECT_NE(findAnimationSetSlot(machine.attachedCursorSprite->getAnimationSetSlots(),
                                   animationSetMan->getDefaultResource().get()),
              nullptr)
        << "the default stands in";
}

TEST_F(CursorStep, EnablingACursorSwitchesItsHolderOnly)
{
    Fsm& machine = start();
    SceneNode* interact = machine.cursorTable.at(interactCursor).holder;
    machine.setCursorEnabled(interactCursor, false);
    EXPECT_FALSE(interact->isEnabled());
    // An unknown name is ignored: nothing throws and no holder changes.
    machine.setCursorEnabled(CursorName("no_such_cursor"), false); // nothing happens
    machine.setCursorEnabled(interactCursor, true);
    EXPECT_TRUE(interact->isEnabled());
}
