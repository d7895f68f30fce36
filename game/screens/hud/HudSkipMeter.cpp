/*
 * Runs the HUD's skip-puzzle meter. Each update fills skipProgress at gameData's skipPuzzleRate
 * per second while skipping is active, copies the value to the state machine, and redraws a bar
 * cut to that fraction with a marker at its end. The meter is hidden while the hint dialog is open
 * or a scenario bubble is shown. If the meter would fill while hidden, it stops just short of
 * full, so it completes with its ready sound on the first update where it is visible again.
 * readSkipMeterWidths must run before the first layout pass, and a click then opens a confirmation
 * dialog or shows a "not yet" message.
 */
#include "game/screens/hud/Hud.h"

#include "engine/core/StringBase.h"
#include "engine/gui/Button.h"
#include "engine/gui/GuiRoot.h"
#include "engine/gui/RenderableWidget.h"
#include "engine/gui/Widget.h"
#include "engine/scene/SceneObject2d.h"
#include "game/data/GameData.h"
#include "game/fsm/Fsm.h"
#include "game/fsm/states/GameplayScenario.h"
#include "game/screens/Hint.h"
#include "game/screens/dialog/DialogEvents.h"

#include <cmath>

namespace
{
const char* const skipReadySound = "sound/sfx/sfx_hint_ready";
const char* const confirmationKey = "dialogs/common/skip_puzzle_confirmation";
const char* const notYetKey = "dialogs/common/cannot_skip_puzzle_yet";
const char* const skipScript = "if dialogResult == 'yes' then skipMinigame() end";
// Where a blocked meter waits, so that it completes with its sound once skipping is allowed again.
const float blockedProgress = 0.999999f;

std::string text(const char* key)
{
    // With no string base loaded, the key itself is shown as the text.
    return stringBase ? stringBase->get(Name<StringBase>(key)) : std::string(key);
}
}

bool FsmStates::HudStates::Visible::isScenarioBubbleShown()
{
    const GameplayScenario* scenario = GameplayScenario::live();
    return scenario && (scenario->getTextMessage().isShown() || scenario->getHintDescription().isShown());
}

bool FsmStates::HudStates::Visible::canSkipPuzzle() const
{
    // Uses the same test as updateSkipMeter's allowed flag, plus skipActive.
    return skipActive && !hintDialogOpen && !isScenarioBubbleShown();
}

void FsmStates::HudStates::Visible::readSkipMeterWidths()
{
    // Read at entry, before the first layout pass sizes automatic widths: those come from the pictures.
    if (Gui::Widget* bar = find("skip_puzzle_progress"))
        skipBarWidth = static_cast<float>(bar->isAutoWidth() ? bar->getContentWidth() : bar->getWidth());
    if (Gui::Widget* marker = find("skip_puzzle_progress_position"))
        skipPositionWidth =
            static_cast<unsigned>(marker->isAutoWidth() ? marker->getContentWidth() : static_cast<int>(marker->getWidth()));
}

void FsmStates::HudStates::Visible::updateSkipMeter(double seconds)
{
    // The meter is hidden, but still counting, while the hint dialog or a scenario bubble is up.
    const bool allowed = !hintDialogOpen && !isScenarioBubbleShown();
    if (!skipActive || !allowed)
        show(find("skip_puzzle"), false);
    if (skipActive && skipProgress < 1.0f)
    {
        // Without game data the step is 0 and the meter never moves. Example: rate 0.1 over 0.5
        // seconds gives a step of 0.05.
        const float step = gameData ? gameData->skipPuzzleRate * static_cast<float>(seconds) : 0.0f;
        // Comparing the step with the remaining distance keeps progress from passing 1. At 0.97, a
        // step of 0.05 is not below 0.03, so the meter completes.
        if (step < 1.0f - skipProgress)
        {
            skipProgress += step;
        }
        else if (allowed)
        {
            skipProgress = 1.0f;
            playSound(skipReadySound);
        }
        else
        {
            // On the next allowed update, any nonzero step covers the tiny remainder, which plays
            // the ready sound.
            skipProgress = blockedProgress;
        }
        outermost_context().skipMeterProgress = skipProgress;
    }
    if (!skipActive || !allowed)
        return;
    show(find("skip_puzzle"), true);

    Gui::RenderableWidget* bar = find<Gui::RenderableWidget>("skip_puzzle_progress");
    if (bar)
    {
        // Example: a full width of 200 at progress 0.5 gives 100 pixels, with the fraction
        // truncated.
        const unsigned width = static_cast<unsigned>(std::trunc(skipBarWidth * skipProgress));
        // On the first pass this replaces an automatic width with the fixed one, even if the
        // numbers match.
        if (bar->getWidth() != width || bar->isAutoWidth())
        {
            bar->setWidth(width);
            bar->getObject().setWidth(static_cast<float>(width));
            bar->setChanged();
        }
        // The picture is cut at the bar's end, not squeezed into it.
        bar->getObject().setTextureRect(0.0f, 0.0f, skipProgress, 1.0f);
        if (Gui::Widget* marker = find("skip_puzzle_progress_position"))
        {
            // Centres the marker on the bar's end. Bar x 10, width 100 and marker width 16 give x
            // 102.
            const int x = bar->getX() + static_cast<int>(width) - static_cast<int>(skipPositionWidth / 2);
            if (marker->getX() != x)
            {
                marker->setPosition(x, marker->getY());
                marker->setChanged();
            }
        }
    }
    if (Gui::Button* button = find<Gui::Button>("button_skip_puzzle"))
    {
        // The button becomes clickable only when the meter is exactly full.
        const bool full = skipProgress >= 1.0f;
        enable(button, full);
        // Below full the clicks pass through to the disabled button beneath.
        button->setTransparent(!full);
    }
}

void FsmStates::HudStates::Visible::skipWidgetClicked(bool enabledButton)
{
    Fsm& machine = outermost_context();
    // The caller reports whether the enabled button was hit. The skip script runs skipMinigame
    // only on a "yes" answer.
    if (enabledButton)
        machine.postDeferredEvent(DialogEvents::OpenDialog("confirmation", text(confirmationKey), std::string(),
            std::string(), skipScript, "/", nullptr, false));
    else
        machine.showTextMessage(text(notYetKey));
}
