#include "VoodooCircleRig.h"

#include "support/story/VoodooCircleMoves.h"

#include "engine/core/StringBase.h"
#include "game/fsm/FsmEvents.h"
#include "game/minigames/voodoo_circle/ApplySpellItem.h"
#include "game/data/Inventory.h"
#include "game/screens/hud/Hud.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace
{
const char* const flashSound = "sound/sfx/mg/mg_glow";
const char* const foundSound = "sound/sfx/sfx_item_found";
const char* const clickSound = "sound/sfx/sfx_m_click_idle";

typedef FsmStates::VoodooCircleStates::ControlStates::Init Init;
typedef FsmStates::VoodooCircleStates::ControlStates::ApplySpellItem ApplySpellItem;
namespace VoodooCircle = Gamecore::Minigames::Puzzles::VoodooCircle;

bool near(std::uint32_t argb, std::uint32_t rgb, int steps)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(static_cast<int>((argb >> shift) & 0xFF) - static_cast<int>((rgb >> shift) & 0xFF)) > steps)
            return false;
    return true;
}

// The sample's circle as the player meets it: the doll and the candle carried in from the apothecary's
// shelf, the graveyard's ring handing over the chalk and teaching the spell at its first click.
class VoodooCircleSolveTest : public VoodooCircleTest
{
protected:
    static std::string text(const std::string& hint)
    {
        return stringBase->get(Name<StringBase>("puzzles/voodoo_circle/hints/" + hint));
    }
    std::string lastText() const { return game->machine().lastTextMessage(); }
    SceneObject2d* object(const std::string& name) const
    {
        return top() ? top()->findObject(Name<SceneNode>(name)) : nullptr;
    }
    void clickObject(const std::string& name)
    {
        SceneObject2d* target = object(name);
        ASSERT_NE(target, nullptr) << name;
        game->clickOn(*target);
        game->step(3);
    }
    void clickAt(int x, int y)
    {
        game->click(x, y);
        game->step(3);
    }
    void take(const char* name)
    {
        ASSERT_TRUE(game->takeFromInventory(Name<Gamecore::InventoryObject>(name))) << name << " " << game->whyNot();
        game->step(3);
    }
    bool carries(const char* name) const
    {
        return gameData->inventory->isCarried(Name<Gamecore::InventoryObject>(name));
    }
    bool skipOffered() const
    {
        const FsmStates::HudStates::Visible* hud = game->state<FsmStates::HudStates::Visible>();
        return hud && hud->isSkipActive();
    }
    // An empty message over the last one, so that the next check sees only what comes after.
    void clearText() { game->machine().showTextMessage(""); }
    // The circle opened by its start event alone, as a script may open it, without the ring's click that
    // teaches the spell.
    const FsmStates::MinigameVoodooCircle* enterWithoutTheRing()
    {
        game->machine().postDeferredEvent(FsmEvents::GotoMinigameVoodooCircle());
        if (!game->runUntil<FsmStates::MinigameVoodooCircle>(120))
            return nullptr;
        game->step(3);
        return top();
    }
};
}

TEST_F(VoodooCircleSolveTest, ThePlayerClearsDrawsAndFillsTheCircleAcrossALeaveAndASavedGame)
{
    Fsm& machine = playIntoGraveyard();

    // Opened before the ring taught its spell: every click only says so, and no skip is offered.
    ASSERT_TRUE(enterWithoutTheRing());
    EXPECT_FALSE(top()->isSkipOffered());
    EXPECT_FALSE(skipOffered());
    ASSERT_TRUE(idle());
    clickObject("obj_01");
    EXPECT_EQ(text("spell_unknown"), lastText());
    EXPECT_FALSE(record().garbageMoved[0]);
    EXPECT_TRUE(object("obj_01")->isVisible());
    clickExit();
    ASSERT_TRUE(runUntilGraveyard());

    // The ring's first click hands over the chalk and teaches the spell: the entry says the circle's
    // steps, and the skip is offered.
    ASSERT_TRUE(enterCircle());
    EXPECT_TRUE(carries("doll") && carries("candle") && carries("chalk"));
    EXPECT_EQ(text("on_enter"), lastText());
    EXPECT_TRUE(top()->isSkipOffered());
    EXPECT_TRUE(skipOffered());
    ASSERT_TRUE(idle());
    EXPECT_TRUE(idle()->isSpellKnown());
    clickAt(900, 650);
    EXPECT_EQ(text("need_to_clear_garbage"), lastText());

    // The chalk before the clearing, released anywhere.
    // (The items handed over land in the strip after their flight.)
    game->stepSeconds(3.0);
    take("chalk");
    EXPECT_FALSE(drawing());
    clickAt(512, 200);
    EXPECT_EQ(text("cannot_put_item_before_clearing_garbage"), lastText());
    ASSERT_TRUE(idle());

    // The clearing: only the last click flashes and says so.
    clearText();
    const long clicksBefore = count(clickSound);
    clickObject("obj_01");
    EXPECT_TRUE(record().garbageMoved[0]);
    EXPECT_LT(clicksBefore, count(clickSound));
    EXPECT_FALSE(object("obj_01")->isVisible());
    EXPECT_TRUE(object("obj_01_moved")->isVisible());
    clickObject("obj_02");
    clickObject("moss");
    EXPECT_TRUE(carries("moss"));
    EXPECT_FALSE(object("moss")->isVisible());
    EXPECT_EQ(1, count(foundSound));
    EXPECT_EQ("", lastText());
    EXPECT_EQ(0, count(flashSound));
    clickObject("spell_item_03");
    EXPECT_TRUE(carries("skull"));
    EXPECT_EQ(VoodooCircle::SpellItemTaken, record().spellItems[2].state);
    EXPECT_FALSE(object("spell_item_03")->isVisible());
    EXPECT_EQ(2, count(foundSound));
    EXPECT_EQ(1, count(flashSound));
    EXPECT_EQ(text("circle_cleared"), lastText());
    EXPECT_TRUE(record().isCircleCleared());

    // Leaving and coming back keeps the clearing.
    clickExit();
    ASSERT_TRUE(runUntilGraveyard());
    ASSERT_TRUE(enterCircle());
    ASSERT_TRUE(idle());
    EXPECT_FALSE(object("obj_02")->isVisible());
    EXPECT_TRUE(object("obj_02_moved")->isVisible());
    EXPECT_FALSE(object("moss")->isVisible());

    // Hints while the circle waits for the chalk: an idle click, an unrelated object over a slot and
    // elsewhere, a spell item anywhere.
    clickAt(900, 650);
    EXPECT_EQ(text("need_to_draw"), lastText());
    take("moss");
    clickObject("spell_item_slot_01");
    EXPECT_EQ(text("cannot_put_item_before_drawing"), lastText());
    take("moss");
    clickAt(900, 650);
    EXPECT_EQ(text("wrong_item_for_drawing"), lastText());
    take("candle");
    clickAt(900, 650);
    EXPECT_EQ(text("cannot_put_item_before_drawing"), lastText());
    ASSERT_TRUE(idle());
    EXPECT_FALSE(object("spell_item_slot_01")->isInteractive()) << "no slot while nothing is carried";

    // The drawing, by the story's moves: both half circles.
    ASSERT_TRUE(StoryMoves::drawVoodooCircle(*game));
    EXPECT_EQ(2u, record().countDrawnShapes());
    EXPECT_FALSE(carries("chalk"));
    ASSERT_TRUE(idle());
    EXPECT_TRUE(object("fx_voodoo_circle_ambient")->isEnabled());
    clickAt(900, 650);
    EXPECT_EQ(text("need_to_put_spell_items"), lastText());

    // An unrelated object over a free slot, then elsewhere.
    take("moss");
    clickObject("spell_item_slot_02");
    EXPECT_EQ(text("wrong_spell_item"), lastText());
    clearText();
    take("moss");
    clickAt(900, 650);
    EXPECT_EQ("", lastText());
    // Put back through the HUD: no release in the scene, no hint.
    take("moss");
    machine.processEvent(FsmEvents::NonInteractiveHudAreaClicked());
    game->step(3);
    ASSERT_TRUE(idle());
    EXPECT_EQ("", lastText());

    // The doll only in the middle, the candle only around it.
    take("doll");
    ASSERT_TRUE(game->state<ApplySpellItem>());
    EXPECT_TRUE(machine.attachedCursorAllowed);
    EXPECT_FALSE(object("obj_01_moved")->isInteractive());
    clickObject("spell_item_slot_01");
    EXPECT_EQ(text("doll_in_the_middle"), lastText());
    EXPECT_TRUE(carries("doll"));
    EXPECT_FALSE(machine.attachedCursorAllowed);
    take("candle");
    clearText();
    clickObject("spell_item_slot_central");
    EXPECT_EQ(text("doll_in_the_middle"), lastText());
    EXPECT_TRUE(carries("candle"));
    take("candle");
    clickObject("spell_item_slot_01");
    EXPECT_FALSE(carries("candle"));
    EXPECT_EQ(VoodooCircle::SpellItemPlaced, record().spellItems[1].state);
    EXPECT_EQ(0u, *record().spellItems[1].slot);
    ASSERT_TRUE(idle());
    EXPECT_TRUE(object("spell_item_02_placed")->isVisible());

    // The occupied slot cannot be hit: the skull goes back.
    take("skull");
    ASSERT_TRUE(game->state<ApplySpellItem>());
    EXPECT_FALSE(object("spell_item_slot_01")->isInteractive());
    clickAt(422, 270);
    EXPECT_TRUE(carries("skull"));
    EXPECT_EQ(VoodooCircle::SpellItemTaken, record().spellItems[2].state);
    ASSERT_TRUE(idle());

    // The game saves as it ends; the continued game keeps the candle in its slot.
    game->restart();
    ASSERT_TRUE(game->startGame(true));
    ASSERT_TRUE(runUntilGraveyard());
    ASSERT_TRUE(enterCircle());
    ASSERT_TRUE(idle());
    EXPECT_EQ(VoodooCircle::SpellItemPlaced, record().spellItems[1].state);
    EXPECT_TRUE(object("spell_item_02_placed")->isVisible());
    EXPECT_FLOAT_EQ(422.0f, object("spell_item_02_placed")->getPosition().x);
    EXPECT_FLOAT_EQ(270.0f, object("spell_item_02_placed")->getPosition().y);

    // The story's moves do the rest: the skull into the free slot, the doll into the middle, whose
    // final effect finishes the circle and leads back.
    ASSERT_TRUE(StoryMoves::solveVoodooCircle(*game));
    EXPECT_TRUE(inGraveyard());
    EXPECT_TRUE(record().solved);
    EXPECT_EQ("win", game->lastPuzzleExit());
    EXPECT_EQ(text("finished"), lastText()) << "the circle says it is done";
    EXPECT_FALSE(carries("doll") || carries("candle") || carries("skull") || carries("chalk"));
    EXPECT_EQ(VoodooCircle::SpellItemPlaced, record().spellItems[2].state);
    EXPECT_EQ(1u, *record().spellItems[2].slot);
    EXPECT_EQ(1, count("sound/sfx/sfx_m_spirit_whining2"));
    EXPECT_EQ(1, count("sound/sfx/sfx_rays_appear"));
    EXPECT_EQ(1, count("sound/sfx/sfx_f_spirit_whining1"));

    // A solved circle shows itself finished, without the effect, each placed item drawn at the centre of
    // its slot.
    ASSERT_TRUE(enterCircle());
    ASSERT_TRUE(idle());
    EXPECT_FALSE(object("fx_voodoo_circle_ambient")->isEnabled());
    EXPECT_TRUE(object("spell_item_01_placed")->isVisible());
    EXPECT_EQ(1, count("sound/sfx/sfx_rays_appear"));
    game->moveMouse(1000, 20);
    game->step();
    const ReadbackFrame frame = game->frame();
    EXPECT_TRUE(near(frame.at(422, 280), 0xF0E6C8, 24)) << std::hex << frame.at(422, 280);
    EXPECT_TRUE(near(frame.at(602, 262), 0xE1DCC8, 24)) << std::hex << frame.at(602, 262);
    clearText();
    clickAt(900, 650);
    EXPECT_EQ("", lastText());
    clickExit();
    ASSERT_TRUE(runUntilGraveyard());
}

TEST_F(VoodooCircleSolveTest, TheSkipWaitsForTheSpellAndEndsThroughTheFinalEffect)
{
    Fsm& machine = playIntoGraveyard();
    ASSERT_TRUE(enterWithoutTheRing());
    EXPECT_FALSE(skipOffered()) << "no meter while the spell is unknown";
    EXPECT_FALSE(game->skipThroughHud());
    machine.processEvent(FsmEvents::SkipPuzzleRequested());
    game->step(3);
    EXPECT_FALSE(record().garbageMoved[0]);
    EXPECT_TRUE(idle());
    clickExit();
    ASSERT_TRUE(runUntilGraveyard());

    ASSERT_TRUE(enterCircle());
    // The entry's message, read, is clicked away from over the HUD.
    machine.removeTextMessage(false);
    game->step();
    ASSERT_TRUE(game->skipThroughHud());
    ASSERT_TRUE(game->state<Init>()) << "the final effect";
    EXPECT_FALSE(object("spell_item_01_placed")->isVisible());
    EXPECT_TRUE(object("fx_doll")->isVisible());
    EXPECT_TRUE(object("fx_spirits")->isEnabled());
    EXPECT_EQ(1, count("sound/sfx/sfx_m_spirit_whining2"));
    EXPECT_EQ(1, count("sound/sfx/sfx_rays_appear"));
    EXPECT_EQ(1, count("sound/sfx/sfx_f_spirit_whining1"));
    EXPECT_FALSE(skipOffered());
    EXPECT_TRUE(std::all_of(record().garbageMoved.begin(), record().garbageMoved.end(), [](bool b) { return b; }));
    EXPECT_EQ(3u, record().countPlacedSpellItems());
    EXPECT_EQ(2u, record().countDrawnShapes());
    EXPECT_TRUE(record().mossTaken);
    EXPECT_TRUE(gameData->inventory->wasTaken(Name<Gamecore::InventoryObject>("skull")));
    EXPECT_TRUE(gameData->inventory->wasTaken(Name<Gamecore::InventoryObject>("moss")));
    EXPECT_FALSE(carries("doll") || carries("candle") || carries("skull") || carries("chalk"));
    EXPECT_FALSE(record().solved);
    // The effect swallows "exit", then fades out and leaves by itself.
    clickExit();
    EXPECT_TRUE(top()) << "busy";
    game->stepSeconds(2.0);
    ASSERT_TRUE(game->state<Init>());
    EXPECT_TRUE(game->state<Init>()->isFading());
    EXPECT_FALSE(record().solved);
    game->stepSeconds(3.0);
    ASSERT_TRUE(runUntilGraveyard());
    EXPECT_TRUE(record().solved);
    EXPECT_EQ("skip", game->lastPuzzleExit());
    EXPECT_EQ(text("finished"), lastText()) << "as a solve says it";

    // F1 on the solved circle is passed on and changes nothing.
    ASSERT_TRUE(enterCircle());
    ASSERT_TRUE(idle());
    EXPECT_FALSE(skipOffered());
    machine.processEvent(FsmEvents::CheatSkipCurrentActivity());
    game->step(3);
    EXPECT_TRUE(idle());
    EXPECT_EQ(1, count("sound/sfx/sfx_rays_appear"));
    clickExit();
    ASSERT_TRUE(runUntilGraveyard());
}
