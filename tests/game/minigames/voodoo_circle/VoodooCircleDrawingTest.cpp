#include "VoodooCircleRig.h"

#include "engine/core/StringBase.h"
#include "game/data/Spell.h"
#include "game/data/SpellBook.h"
#include "game/fsm/FsmEvents.h"
#include "game/minigames/puzzles/frame/UselessApply.h"
#include "game/screens/hud/Hud.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The drawing's rules on two small shapes: shape 0 on a 40 x 40 patch of 4 x 4 cells at (100, 100) with
// the points (100, 100), (110, 100), (120, 100), (130, 100) and (110, 112); shape 1 at (600, 100) with
// (600, 100) and (610, 100). The configuration is written anew for each rule and read again.
class VoodooCircleDrawingTest : public VoodooCircleTest
{
protected:
    VoodooCircleDrawingTest()
    {
        folder.write("minigames/voodoo_circle/_config.xml", configuration(false, 20, 100));
        folder.write("minigames/voodoo_circle/layout.xml",
                     "<objects><object name=\"exit\"><position x=\"30\" y=\"570\" z=\"50\"/>"
                     "<texture src=\"exit\"/></object>"
                     "<object name=\"fx_voodoo_circle_flash\"><position x=\"500\" y=\"300\" z=\"30\"/>"
                     "<texture src=\"fx_flash\"/><interactive value=\"0\"/></object>" +
                         patchElement("shape_01", 100) + patchElement("shape_02", 600) + otherObjects() + "</objects>");
        folder.write("minigames/voodoo_circle/shapes/01.xml",
                     "<points><point x=\"0\" y=\"0\"/><point x=\"10\" y=\"0\"/><point x=\"20\" y=\"0\"/>"
                     "<point x=\"30\" y=\"0\"/><point x=\"10\" y=\"12\"/></points>");
        folder.write("minigames/voodoo_circle/shapes/02.xml",
                     "<points><point x=\"0\" y=\"0\"/><point x=\"10\" y=\"0\"/></points>");
        folders.push_back(folder.path());
    }

    // The objects the rest of the circle needs for one item, clear and out of the drawing's way.
    static std::string otherObjects()
    {
        std::string objects;
        for (const char* name : {"moss", "spell_item_01_placed", "spell_item_slot_central", "fx_voodoo_circle_ambient",
                                 "fx_spirits", "fx_doll", "fader"})
            objects += std::string("<object name=\"") + name +
                       "\"><position x=\"900\" y=\"40\" z=\"60\"/><texture src=\"fx_flash\"/></object>";
        return objects;
    }

    static std::string patchElement(const std::string& name, int x)
    {
        return "<patch name=\"" + name + "\"><discretization segments_x=\"4\" segments_y=\"4\"/>"
               "<vertex_alpha default=\"0\"/><position x=\"" + std::to_string(x) + "\" y=\"100\" z=\"80\"/>"
               "<texture src=\"chalk\"/><size width=\"40\" height=\"40\"/></patch>";
    }

    static std::string configuration(bool strokeRule, int stopDistance, int percent)
    {
        std::string shapes;
        for (int i = 0; i < 2; ++i)
            shapes += "<shape index=\"" + std::to_string(i) +
                      "\" max_distance_from_control_point=\"12\" stop_drawing_distance_threshold=\"" +
                      std::to_string(stopDistance) + "\" chalk_stroke_length=\"30\" chalk_stroke_thickness=\"16\" "
                      "min_percentage_to_finish=\"" + std::to_string(percent) + "\"/>";
        return "<config><voodoo_circle><spell name=\"voodoo_circle\"/><garbage_objects quantity=\"0\"/>"
               "<spell_items quantity=\"1\"><item index=\"0\" inventory_object=\"doll\" on_scene=\"0\" "
               "conduit=\"1\"/></spell_items><drawing num_shapes=\"2\" chalk_stroke_algorithm_enabled=\"" +
               std::string(strokeRule ? "1" : "0") + "\" stop_sound_time_ms=\"250\">" + shapes +
               "</drawing></voodoo_circle></config>";
    }

    // The configuration read again with these rules; the circle cleared as before.
    void rules(bool strokeRule, int stopDistance, int percent)
    {
        folder.write("minigames/voodoo_circle/_config.xml", configuration(strokeRule, stopDistance, percent));
        record().loadConfig();
        ASSERT_TRUE(record().loaded);
        record().mossTaken = true;
    }

    void press(int x, int y)
    {
        game->moveMouse(x, y);
        game->leftDown(x, y);
        game->step();
    }
    void move(int x, int y)
    {
        game->moveMouse(x, y);
        game->step();
    }
    void release()
    {
        game->leftUp(game->mouseX(), game->mouseY());
        game->step();
    }
    const std::vector<unsigned int>& visited(std::size_t c) const { return record().visited[c]; }

    TempDir folder;
};

typedef std::vector<unsigned int> Indices;
}

TEST_F(VoodooCircleDrawingTest, StrokesVisitThePointsTheirRuleReachesAndTheLastShapeUsesTheChalkUp)
{
    Fsm& machine = playIntoGraveyard();
    rules(false, 20, 100);
    ASSERT_TRUE(machine.addInventoryObject(chalk(), false));
    ASSERT_TRUE(enterCircle());
    ASSERT_TRUE(idle());
    ASSERT_EQ(5u, top()->controlPoints[0].size());

    // Entry: the chalk on the cursor, the inventory shut, the put sound never heard.
    const long puts = count(FsmStates::MinigameFrame::putSound);
    ASSERT_TRUE(takeChalk());
    EXPECT_TRUE(machine.attachedCursorAllowed);

    // The nearest-point rule: a press max distance away visits the point and makes its vertex opaque;
    // max distance + 1 away or farther it visits nothing.
    press(87, 100);
    EXPECT_TRUE(visited(0).empty());
    release();
    press(88, 100);
    EXPECT_EQ(Indices({0}), visited(0));
    EXPECT_FLOAT_EQ(1.0f, patch(0)->vertexAlpha[0][0]);
    EXPECT_FLOAT_EQ(0.0f, patch(0)->vertexAlpha[1][0]);
    release();
    press(300, 400);
    EXPECT_EQ(Indices({0}), visited(0));
    EXPECT_TRUE(visited(1).empty());
    release();
    // One press collects every point within reach, nearest first (ties by index).
    press(120, 100);
    EXPECT_EQ(Indices({0, 2, 1, 3}), visited(0));
    EXPECT_EQ(0u, *drawing()->getCurrentShape());
    // A 50-pixel jump breaks the stroke; the same move starts one on the nearest undrawn shape, which may
    // be the broken one.
    move(170, 100);
    EXPECT_EQ(Indices({0, 2, 1, 3}), visited(0));
    ASSERT_TRUE(drawing()->getCurrentShape());
    EXPECT_EQ(0u, *drawing()->getCurrentShape());
    release();
    EXPECT_FALSE(drawing()->getCurrentShape());

    // Stop distance 0 never breaks; a move over visited points tries the other shape.
    rules(false, 0, 100);
    EXPECT_TRUE(visited(0).empty()) << "read again, the lists start empty";
    press(100, 100);
    move(130, 100);
    EXPECT_EQ(Indices({0, 1, 3, 2}), visited(0));
    EXPECT_EQ(0u, *drawing()->getCurrentShape());
    move(100, 100);
    EXPECT_EQ(1u, *drawing()->getCurrentShape());
    release();

    // The stroke rule, in a new drawing (no pointer before): the press visits the disc about it, a move
    // to the left the band behind the pointer.
    rules(true, 20, 100);
    machine.processEvent(FsmEvents::NonInteractiveHudAreaClicked());
    game->step(3);
    EXPECT_TRUE(idle());
    EXPECT_FALSE(machine.attachedCursorAllowed);
    EXPECT_EQ(puts, count(FsmStates::MinigameFrame::putSound)) << "leaving the drawing puts nothing back";
    ASSERT_TRUE(takeChalk());
    press(120, 100);
    EXPECT_EQ(Indices({2}), visited(0));
    move(95, 100);
    EXPECT_EQ(Indices({2, 0, 1}), visited(0)) << "not the point behind, nor the one beside the band";
    EXPECT_FALSE(record().shapesDrawn[0]) << "100 percent needs every point";
    release();

    // Another inventory object leaves the drawing and reaches Idle again, which holds it without use.
    const Name<Gamecore::InventoryObject> candle("candle");
    machine.processEvent(FsmEvents::InventoryObjectClicked(candle));
    game->step(3);
    EXPECT_FALSE(drawing());
    const auto* useless = game->state<FsmStates::UselessApply<FsmStates::VoodooCircleStates::Control>>();
    ASSERT_TRUE(useless);
    EXPECT_EQ(candle, *useless->getObject());
    machine.processEvent(FsmEvents::NonInteractiveHudAreaClicked());
    game->step(3);
    EXPECT_TRUE(idle());
    ASSERT_TRUE(takeChalk());

    // A restored index beyond the points does not count: two of five visited and two more make 80 percent,
    // short of 90.
    rules(false, 20, 90);
    record().visited[0] = {0, 1, 99};
    press(120, 100);
    EXPECT_EQ(Indices({0, 1, 99, 2, 3}), visited(0));
    EXPECT_FALSE(record().shapesDrawn[0]);
    release();

    // 0 percent completes at the first point; the last shape flashes, takes the chalk and says so.
    rules(false, 20, 0);
    press(100, 100);
    EXPECT_TRUE(record().shapesDrawn[0]);
    EXPECT_FALSE(drawing()->getCurrentShape());
    for (const auto& column : patch(0)->vertexAlpha)
        EXPECT_FLOAT_EQ(1.0f, column[0]) << "3 x 3 blocks about every point";
    release();
    EXPECT_EQ(0, count(FsmStates::MinigameVoodooCircle::flashSound));
    press(600, 100);
    EXPECT_TRUE(record().shapesDrawn[1]);
    EXPECT_EQ(1, count(FsmStates::MinigameVoodooCircle::flashSound));
    EXPECT_FALSE(carriesChalk());
    release();
    game->step(3);
    EXPECT_EQ(stringBase->get(Name<StringBase>(Drawing::finishedHint)), machine.lastTextMessage());
    EXPECT_TRUE(idle());
    EXPECT_FALSE(machine.attachedCursorAllowed);
}

TEST_F(VoodooCircleDrawingTest, ALayoutWhosePatchFailsOrThatLacksAnObjectLeavesInitWaitingAndExitStillLeaves)
{
    // The second patch lacks its scale's value.
    folder.write("minigames/voodoo_circle/layout.xml",
                 "<objects><object name=\"exit\"><position x=\"30\" y=\"570\" z=\"50\"/><texture src=\"exit\"/>"
                 "</object>" + patchElement("shape_01", 100) +
                     "<patch name=\"shape_02\"><scale/></patch></objects>");
    Fsm& machine = playIntoGraveyard();
    rules(false, 20, 100);
    ASSERT_TRUE(machine.addInventoryObject(chalk(), false));
    ASSERT_TRUE(enterCircle());
    EXPECT_FALSE(top()->layoutLoaded);
    EXPECT_TRUE(top()->controlPoints.empty());
    EXPECT_FALSE(idle()) << "Init waits";
    clickExit();
    EXPECT_TRUE(runUntilGraveyard());

    // Every patch fine, but the central slot missing: the same, and no meter though the skip would
    // be offered otherwise (the ring's click teaches the spell, and the doll and the candle are carried).
    std::string objects = otherObjects();
    const std::string central = "<object name=\"spell_item_slot_central\">";
    const std::size_t at = objects.find(central);
    ASSERT_NE(std::string::npos, at);
    objects.erase(at, objects.find("</object>", at) + 9 - at);
    folder.write("minigames/voodoo_circle/layout.xml",
                 "<objects><object name=\"exit\"><position x=\"30\" y=\"570\" z=\"50\"/><texture src=\"exit\"/>"
                 "</object>" + patchElement("shape_01", 100) + patchElement("shape_02", 600) + objects + "</objects>");
    ASSERT_TRUE(enterCircle());
    EXPECT_TRUE(gameData->spellBook->findSpell(Name<Gamecore::Spell>("voodoo_circle"))->enabled);
    EXPECT_FALSE(top()->layoutLoaded);
    EXPECT_FALSE(top()->isSkipOffered());
    const FsmStates::HudStates::Visible* hud = game->state<FsmStates::HudStates::Visible>();
    EXPECT_TRUE(hud && !hud->isSkipActive());
    EXPECT_FALSE(idle());
    clickExit();
    EXPECT_TRUE(runUntilGraveyard());
}

TEST_F(VoodooCircleDrawingTest, APointLeftOfOrAboveThePatchPaintsNothing)
{
    playIntoGraveyard();
    rules(false, 20, 100);
    ASSERT_TRUE(enterCircle());
    // Shape 0's patch starts at (100, 100) with cells of 10 x 10: truncation alone would put these on its
    // first column or row.
    struct Case
    {
        int x;
        int y;
        bool block;
    };
    const Case cases[] = {{99, 100, false}, {100, 95, false}, {85, 100, true}, {110, 91, true}};
    auto& circle = const_cast<FsmStates::MinigameVoodooCircle&>(*top());
    for (const Case& c : cases)
        circle.paintPoint(0, FsmStates::MinigameVoodooCircle::Point(c.x, c.y), c.block);
    for (const auto& column : patch(0)->vertexAlpha)
        for (float alpha : column)
            EXPECT_FLOAT_EQ(0.0f, alpha);

    circle.paintPoint(0, FsmStates::MinigameVoodooCircle::Point(100, 100), true);
    EXPECT_FLOAT_EQ(1.0f, patch(0)->vertexAlpha[1][1]) << "the block about the patch's corner";
}
