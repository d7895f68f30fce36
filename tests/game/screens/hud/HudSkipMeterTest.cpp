/*
 * Drives the HUD's skip-puzzle meter through the machine's HudEvents. Each test then reads back
 * the meter's progress, its widgets and button state, the text messages, the dialogs and the
 * sounds the driver recorded. Every test starts from meterAt. It plays into the square, fills the
 * hint bottle and stops its recharge so the bottle cannot ring, sets the fill rate, hands the
 * meter its starting progress and then activates it. readyCount tells a meter that completes
 * during an update, which rings once, from one handed over already full, which stays silent.
 */
#include "HudRig.h"

#include "engine/core/StringBase.h"
#include "engine/gui/Button.h"
#include "engine/gui/RenderableWidget.h"
#include "engine/scene/SceneObject2d.h"
#include "game/data/HintBottle.h"
#include "game/data/HintRegistry.h"
#include "game/fsm/states/GameplayScenario.h"
#include "game/screens/Hint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
using FsmStates::HudStates::Visible;
const char* const readySound = "sound/sfx/sfx_hint_ready";

// Counts every recorded play of the ready sound, so a single completion shows as exactly one
// however many frames follow it.
long readyCount(GameDriver& game)
{
    return static_cast<long>(std::count(game.sounds().begin(), game.sounds().end(), readySound));
}
}

class HudSkipMeterTest : public HudTest
{
protected:
    // The meter on at that progress, with the bottle full and still so that only the meter rings.
    Fsm& meterAt(float progress, float rate)
    {
        Fsm& machine = playIntoSquare();
        gameData->hintBottle->charge = 1.0f;
        gameData->hintBottle->rechargeRate = 0.0f;
        // A rate of 0 keeps the meter at the progress it is handed. A rate of 1/60 fills an empty
        // meter in 60 seconds.
        gameData->skipPuzzleRate = rate;
        machine.processEvent(HudEvents::ResetSkipPuzzleProgress(progress));
        machine.processEvent(HudEvents::ActivateSkipPuzzleHud());
        return machine;
    }
};

TEST_F(HudSkipMeterTest, AMinuteTimerFillsInAboutThreeThousandSixHundredFramesWithOneSound)
{
    // At 1/60 per second and 1/60 s per update, the meter gains 1/3600 a step. After 3590 steps it
    // stands near 0.997. Twenty more steps carry it past 1, where it must clamp to exactly 1 and
    // ring once.
    Fsm& machine = meterAt(0.0f, 1.0f / 60.0f);
    EXPECT_EQ(machine.skipMeterProgress, 0.0f);
    // The meter's own step, frame by frame, without drawing 3600 frames.
    for (unsigned k = 0; k < 3590; ++k)
        hud().updateSkipMeter(1.0 / 60.0);
    EXPECT_LT(hud().getSkipProgress(), 1.0f);
    EXPECT_EQ(readyCount(*game), 0);
    for (unsigned k = 0; k < 20; ++k)
        hud().updateSkipMeter(1.0 / 60.0);
    EXPECT_EQ(hud().getSkipProgress(), 1.0f);
    EXPECT_EQ(machine.skipMeterProgress, 1.0f);
    EXPECT_EQ(readyCount(*game), 1);
    // Sixty more drawn frames at full must not ring again.
    game->step(60);
    EXPECT_EQ(readyCount(*game), 1);
    EXPECT_TRUE(shown("skip_puzzle"));
}

TEST_F(HudSkipMeterTest, TheOpenHintDialogHidesAndHoldsTheMeterUntilItCloses)
{
    // At rate 1.0 the missing 0.01 would fill within a single 1/60 s update, so only the open
    // dialog can keep the meter from completing.
    Fsm& machine = meterAt(0.99f, 1.0f);
    machine.processEvent(HudEvents::ToggleHintSelectionDialog(gameData->hintRegistry.get()));
    game->step(3);
    EXPECT_FALSE(shown("skip_puzzle"));
    // While the dialog is open, progress is held just under full instead of completing, so the
    // ready sound is still owed.
    EXPECT_FLOAT_EQ(hud().getSkipProgress(), 0.999999f);
    EXPECT_FALSE(hud().canSkipPuzzle());
    EXPECT_EQ(readyCount(*game), 0);
    // Closing the dialog, sent with a null registry, lets the next update finish the meter.
    machine.processEvent(HudEvents::ToggleHintSelectionDialog(nullptr));
    game->step();
    EXPECT_EQ(hud().getSkipProgress(), 1.0f);
    EXPECT_EQ(readyCount(*game), 1) << "completes with its sound in the first allowed frame";
    EXPECT_TRUE(shown("skip_puzzle"));
    EXPECT_TRUE(hud().canSkipPuzzle());

    // A text message blocks it as well; the HUD, updated before the scenario, sees it a frame later.
    machine.showTextMessage("wait");
    game->step(2);
    EXPECT_FALSE(hud().canSkipPuzzle());
    EXPECT_FALSE(shown("skip_puzzle"));
}

TEST_F(HudSkipMeterTest, AFullMeterHandedOverShowsAtOnceWithoutSound)
{
    // Handed over at 1.0, the meter never crosses into full during an update, so no ready sound
    // plays.
    Fsm& machine = meterAt(1.0f, 1.0f / 60.0f);
    EXPECT_EQ(machine.skipMeterProgress, 1.0f);
    game->step();
    EXPECT_TRUE(shown("skip_puzzle"));
    EXPECT_EQ(readyCount(*game), 0);
    const Gui::Button* button = hud().find<Gui::Button>("button_skip_puzzle");
    EXPECT_NE(button->getState(), Gui::WidgetState::Disabled);
    EXPECT_FALSE(button->isTransparent());

    // Deactivating zeroes the machine's copy of the progress, but not the one the HUD meter holds.
    machine.processEvent(HudEvents::DeactivateSkipPuzzleHud());
    EXPECT_EQ(machine.skipMeterProgress, 0.0f);
    EXPECT_EQ(hud().getSkipProgress(), 1.0f) << "the meter keeps its progress";
    game->step();
    EXPECT_FALSE(shown("skip_puzzle"));
    EXPECT_FALSE(hud().canSkipPuzzle());
}

// progress -> bar width, texture rectangle, end marker x, button state.
TEST_F(HudSkipMeterTest, TheBarIsCutToTheProgressAndTheMarkerRidesItsEnd)
{
    Fsm& machine = meterAt(0.0f, 0.0f);
    game->step();
    Gui::RenderableWidget* bar = hud().find<Gui::RenderableWidget>("skip_puzzle_progress");
    Gui::Widget& marker = widget("skip_puzzle_progress_position");
    // The bar's content width is its full length, and its drawn width is cut to trunc(full *
    // progress). If full were 200, progress 0.999 would give 199.8, cut to 199. The marker's x
    // would then be the bar's x plus 199 less half the marker's width, which centres the marker on
    // the bar's end.
    const float full = static_cast<float>(bar->getContentWidth());
    ASSERT_GT(full, 0.0f);
    const unsigned markerWidth = static_cast<unsigned>(marker.getContentWidth());
    for (float progress : {0.0f, 0.25f, 0.5f, 0.999f, 1.0f})
    {
        machine.processEvent(HudEvents::ResetSkipPuzzleProgress(progress));
        game->step();
        const unsigned width = static_cast<unsigned>(std::trunc(full * progress));
        EXPECT_EQ(bar->getWidth(), width) << progress;
        EXPECT_EQ(marker.getX(), bar->getX() + static_cast<int>(width) - static_cast<int>(markerWidth / 2))
            << progress;
        const Gui::Button* button = hud().find<Gui::Button>("button_skip_puzzle");
        // Below 1 the button is both disabled and transparent; it is live only at exactly 1.
        EXPECT_EQ(button->getState() == Gui::WidgetState::Disabled, progress < 1.0f) << progress;
        EXPECT_EQ(button->isTransparent(), progress < 1.0f) << progress;
    }
}

TEST_F(HudSkipMeterTest, BelowFullAClickSaysNotYetAndAtFullItAsksForConfirmation)
{
    Fsm& machine = meterAt(0.5f, 0.0f);
    game->step();
    // At half full the click answers with the cannot-skip-yet text message and opens no dialog.
    game->clickOn(hud().getGui(), "button_skip_puzzle");
    game->step();
    const FsmStates::GameplayScenario* scenario = FsmStates::GameplayScenario::live();
    ASSERT_NE(scenario, nullptr);
    EXPECT_TRUE(scenario->getTextMessage().isShown());
    EXPECT_EQ(machine.lastTextMessage(), stringBase->get(Name<StringBase>("dialogs/common/cannot_skip_puzzle_yet")));
    EXPECT_TRUE(game->dialogs().empty());

    machine.removeTextMessage(false);
    machine.processEvent(HudEvents::ResetSkipPuzzleProgress(1.0f));
    game->step(30);
    game->clickOn(hud().getGui(), "button_skip_puzzle");
    game->step(3);
    // At full the click opens exactly one confirmation dialog, whose script skips the minigame on
    // a yes and which has no image or sound.
    ASSERT_EQ(game->dialogs().size(), 1u);
    const GameDriver::DialogRecord& dialog = game->dialogs().front();
    EXPECT_EQ(dialog.kind, "confirmation");
    EXPECT_EQ(dialog.script, "if dialogResult == 'yes' then skipMinigame() end");
    EXPECT_EQ(dialog.scriptName, "/");
    EXPECT_TRUE(dialog.image.empty());
    EXPECT_TRUE(dialog.sound.empty());
}

// The menu and skip buttons are drawn with their sign and word in pale ink, not as bare plates.
TEST_F(HudSkipMeterTest, TheMenuAndSkipButtonsSayWhatTheyAre)
{
    meterAt(1.0f, 0.0f);
    // The pointer is parked off both buttons before the frame is read back.
    game->moveMouse(500, 300);
    game->step(2);
    const ReadbackFrame frame = game->frame();
    ASSERT_EQ(frame.width, 1024u);
    for (const char* name : {"button_menu", "button_skip_puzzle"})
    {
        const Gui::Widget& button = widget(name);
        const std::pair<int, int> middle = middleOf(name);
        // Each box is the button's size less 4 pixels on each side, centred on its screen middle.
        // A pixel counts as ink when its red byte is above 0xE0 and its green byte above 0xD0, and
        // each button needs more than 60 such pixels.
        const unsigned halfWidth = static_cast<unsigned>(button.getWidth()) / 2 - 4;
        const unsigned halfHeight = static_cast<unsigned>(button.getHeight()) / 2 - 4;
        const unsigned x = static_cast<unsigned>(middle.first);
        const unsigned y = static_cast<unsigned>(middle.second);
        const unsigned ink = frame.count(x - halfWidth, y - halfHeight, x + halfWidth, y + halfHeight,
            [](std::uint32_t rgb) { return ((rgb >> 16) & 0xFF) > 0xE0 && ((rgb >> 8) & 0xFF) > 0xD0; });
        EXPECT_GT(ink, 60u) << name;
    }
}
