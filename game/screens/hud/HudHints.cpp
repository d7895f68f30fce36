/*
 * Runs the visible HUD's hint features: the hint bottle that recharges over time, the effect
 * played when it is used, and the hint selection dialog. ToggleHintSelectionDialog opens the
 * dialog with the event's registry. updateHintSelectionDialog then lays out objectives and hint
 * buttons from that registry, using constants that readHintSelectionConfig loads into hintLayout.
 * Clicks reach hintWidgetClicked, which calls chooseHint or viewUsedHint; both set the shown hint
 * and close the dialog. hintDialogRegistry, hintDialogOpen and usedHintCursor are shared by these
 * methods, and updateHintBottle runs with each frame's elapsed seconds.
 */
#include "game/screens/hud/Hud.h"

#include "engine/core/FileRead.h"
#include "engine/core/StringBase.h"
#include "engine/core/TiXmlExt.h"
#include "engine/gui/GuiRoot.h"
#include "engine/gui/Label.h"
#include "engine/gui/ProgressIndicator.h"
#include "engine/gui/Widget.h"
#include "engine/particles/ParticleServices.h"
#include "engine/scene/SceneGame.h"
#include "engine/scene/SceneNode.h"
#include "engine/scene/SceneObject2d.h"
#include "game/data/GameData.h"
#include "game/data/HintBottle.h"
#include "game/data/HintRegistry.h"
#include "game/fsm/CursorRequest.h"
#include "game/fsm/Fsm.h"
#include "game/screens/HudResources.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>

namespace
{
const char* const configPath = "/hud/common/_select_hint_config.xml";
const char* const bottleVeilParticles = "/particles_ready/bottle_veil/bottle_veil.psysl";
const char* const readySound = "sound/sfx/sfx_hint_ready";
const char* const hintSound = "sound/sfx/sfx_hint";
const char* const hintActiveSound = "sound/sfx/sfx_hint_active";
const char* const bottleActive = "bottle_active";
const int hintBubble = 8;
// The dialog has a fixed grid of three objectives with three hints each, and widget names are
// built from these counts. hintWidgetClicked reads each index as a single digit from '1' to '3',
// so these counts must match it.
const unsigned objectives = 3;
const unsigned hintsPerObjective = 3;

// Indices are zero-based but names are one-based: prefix "button_hint_", objective 0 and hint 2
// give "button_hint_1_3".
std::string hintWidget(const char* prefix, unsigned objective, unsigned hint)
{
    return prefix + std::to_string(objective + 1) + "_" + std::to_string(hint + 1);
}

// Without a string base, the key's own text is shown as it is.
std::string text(const Name<StringBase>& key)
{
    return stringBase ? stringBase->get(key) : key.str();
}

// A null widget is ignored, and a widget already at `y` is not marked changed, so calling this
// every refresh does no extra work.
void setY(Gui::Widget* widget, int y)
{
    if (widget && widget->getY() != y)
    {
        widget->setPosition(widget->getX(), y);
        widget->setChanged();
    }
}

// Null when no game data is loaded; callers then skip charging, affordability and spending.
Gamecore::HintBottle* bottle()
{
    return gameData ? gameData->hintBottle.get() : nullptr;
}
}

void FsmStates::HudStates::Visible::readHintSelectionConfig()
{
    // All four or none: a file that lacks one keeps the layout as it was (the dialog stays usable).
    const std::unique_ptr<char[]> file = readFileText(configPath);
    // A file that cannot be read also leaves the layout as it was.
    if (file)
        HintLayout::read(file.get(), hintLayout);
}

bool FsmStates::HudStates::Visible::HintLayout::read(const char* text, HintLayout& layout)
{
    TiXmlDocument document;
    TiXmlExt::parse(document, text, TIXML_ENCODING_UTF8);
    // A parse error or a missing root element "constants" makes the whole file count as
    // unreadable.
    const TiXmlElement* constants = document.Error() ? nullptr : document.FirstChildElement("constants");
    if (!constants)
        return false;
    try
    {
        // Values go into a temporary first, so an exception from any attribute read leaves
        // `layout` untouched.
        HintLayout values;
        values.firstObjectiveY = TiXmlExt::attribute<unsigned>(constants, "first_objective_y");
        values.hintStepY = TiXmlExt::attribute<unsigned>(constants, "hint_step_y");
        values.nextObjectiveStepY = TiXmlExt::attribute<unsigned>(constants, "next_objective_step_y");
        values.bottomMargin = TiXmlExt::attribute<unsigned>(constants, "bottom_margin");
        // The dialog adds up to thirteen of these in int widget coordinates: a value beyond any screen
        // would overflow them, and the file counts as unreadable.
        for (const unsigned value : {values.firstObjectiveY, values.hintStepY, values.nextObjectiveStepY,
                                     values.bottomMargin})
            if (value > maxConstant)
                return false;
        layout = values;
        return true;
    }
    catch (const TiXmlExt::Exception&)
    {
        return false;
    }
}

// Adds one hint step for each shown hint, then the objective step. Example: y 100, hintStepY 30, 2
// hints and nextObjectiveStepY 50 give 210.
int FsmStates::HudStates::Visible::HintLayout::nextObjectiveY(int y, unsigned hints) const
{
    for (unsigned i = 0; i < hints; ++i)
        y += static_cast<int>(hintStepY);
    return y + static_cast<int>(nextObjectiveStepY);
}

// Puts the background's top edge so that its bottom lies bottomMargin below `y`. Example: y 300,
// margin 20, height 250 give 70.
int FsmStates::HudStates::Visible::HintLayout::backgroundY(int y, int height) const
{
    return y + static_cast<int>(bottomMargin) - height;
}

void FsmStates::HudStates::Visible::updateHintBottle(double seconds)
{
    if (hudResources)
    {
        SceneNode* usage = hudResources->hintBottleUsageRoot();
        // Once the usage animation has stopped, emitters are turned off first. The node is
        // disabled only when its particles are dead, so they fade out instead of vanishing.
        if (usage->isEnabled() && !usage->isAnimationSetPlaying(bottleActive))
        {
            enableParticleEmitters(usage, false);
            if (areParticlesDead(usage))
                usage->setEnabled(false);
        }
    }
    Gamecore::HintBottle* charged = bottle();
    if (!charged)
        return;
    // Readiness is taken before the charge is added, so the ready sound plays only on the frame
    // the charge crosses costPerHint.
    const bool ready = charged->charge >= charged->costPerHint;
    charged->charge += charged->rechargeRate * static_cast<float>(seconds);
    // Charge is kept between 0 and 1.
    charged->charge = std::min(1.0f, std::max(0.0f, charged->charge));
    if (!ready && charged->charge >= charged->costPerHint)
        playSound(readySound);
    if (Gui::ProgressIndicator* indicator = find<Gui::ProgressIndicator>("hint_bottle"))
    {
        // Shown as a truncated percentage: a charge of 0.567 shows 56.
        const std::uint32_t progress = static_cast<std::uint32_t>(std::trunc(charged->charge * 100.0f));
        if (indicator->getProgress() != progress)
            indicator->setProgress(progress);
    }
}

FsmStates::sc::result FsmStates::HudStates::Visible::react(const HudEvents::HintBottleUsed&)
{
    if (hudResources)
    {
        SceneNode* usage = hudResources->hintBottleUsageRoot();
        usage->setEnabled(true);
        // Rewinds the set so every use plays from the start; updateHintBottle switches the
        // emitters off again after the set ends.
        usage->setAnimationSetTime(bottleActive, 0.0);
        usage->startAnimationSet(bottleActive, false, true);
        enableParticleEmitters(usage, true);
    }
    return discard_event();
}

void FsmStates::HudStates::Visible::createBottleVeil()
{
    // The veil is a node on the overlay scene's root; if the particle system fails to load, it
    // stays an empty node.
    bottleVeil = SceneObject2d::create(overlayScene.get(), Name<SceneNode>(""));
    overlayScene->getRoot()->addChild(bottleVeil);
    if (ParticleMesh::Component* veil = loadParticleSystem(0.0, bottleVeilParticles))
        bottleVeil->addComponent(asSceneNodeComponent(veil));
}

FsmStates::sc::result FsmStates::HudStates::Visible::react(const HudEvents::ToggleHintSelectionDialog& event)
{
    // A held registry means the dialog was opened, so the same event toggles it shut.
    if (hintDialogRegistry)
    {
        closeHintSelectionDialog();
        return discard_event();
    }
    outermost_context().showHintBubble(hintBubble);
    openHintSelectionDialog(event.registry);
    return discard_event();
}

FsmStates::sc::result FsmStates::HudStates::Visible::react(const HudEvents::UpdateHintSelectionDialog&)
{
    // A closed dialog is already hidden by closeHintSelectionDialog, so only an open one needs
    // refreshing.
    if (hintDialogOpen)
        updateHintSelectionDialog();
    return discard_event();
}

void FsmStates::HudStates::Visible::openHintSelectionDialog(Gamecore::HintRegistry* registry)
{
    Fsm& machine = outermost_context();
    // Marks an overlay as open for the cursor and removes any shown text message and hint before
    // the dialog shows.
    currentCursorRequest().overlayOpen = true;
    machine.removeTextMessage(false);
    machine.removeHint(false);
    // The registry and flag must be set before the update, which reads both.
    hintDialogRegistry = registry;
    hintDialogOpen = true;
    updateHintSelectionDialog();
}

void FsmStates::HudStates::Visible::closeHintSelectionDialog()
{
    currentCursorRequest().overlayOpen = false;
    // Clearing both first makes the update take its hidden branch and hide all three panels.
    hintDialogRegistry = nullptr;
    hintDialogOpen = false;
    updateHintSelectionDialog();
}

void FsmStates::HudStates::Visible::updateHintSelectionDialog()
{
    if (!hintDialogOpen)
    {
        show(find("cant_afford_hint"), false);
        show(find("no_hints_available"), false);
        show(find("select_hint"), false);
        return;
    }
    const Gamecore::HintRegistry* registry = hintDialogRegistry;
    const bool usedAny = registry && !registry->getUsedHints().empty();
    // The "cant_afford_hint" panel is never shown here: being unable to afford a hint shows
    // through the alternate title and close labels and disabled buttons.
    show(find("cant_afford_hint"), false);
    const unsigned groups = registry ? registry->countEnabledGroups() : 0;
    // With no enabled groups, only the "no hints" panel shows; its own view button appears once
    // any hint was used.
    if (groups == 0)
    {
        show(find("no_hints_available"), true);
        show(find("select_hint"), false);
        show(findBelow("button_view_activated_hints", "no_hints_available"), usedAny);
        return;
    }
    show(find("no_hints_available"), false);
    show(find("select_hint"), true);
    const Gamecore::HintBottle* charged = bottle();
    const bool affordable = charged && charged->costPerHint <= charged->charge;
    show(find("label_hint_list_title"), affordable);
    show(find("label_hint_selection_close"), affordable);
    show(find("label_hint_list_title_cant_afford"), !affordable);
    show(find("label_hint_selection_close_cant_afford"), !affordable);

    // Labels stack downwards from firstObjectiveY. Objectives past the enabled group count are
    // hidden and do not move `y`.
    int y = static_cast<int>(hintLayout.firstObjectiveY);
    for (unsigned i = 0; i < objectives; ++i)
    {
        const std::string objectiveName = "label_hint_objective_" + std::to_string(i + 1);
        Gui::Widget* objective = find(objectiveName.c_str());
        if (i >= groups)
        {
            show(objective, false);
            continue;
        }
        show(objective, true);
        setY(objective, y);
        const Gamecore::HintDesc::Key group = registry->getEnabledHintGroup(i);
        if (Gui::Label* label = dynamic_cast<Gui::Label*>(objective))
            if (label->getText() != text(group))
                label->setText(text(group));
        // A copy of the hint list; only the first three hints get buttons, and any others are not
        // shown.
        const std::vector<Gamecore::HintDesc> hints = registry->getEnabledHints(group);
        for (unsigned j = 0; j < hintsPerObjective; ++j)
        {
            Gui::Widget* button = find(hintWidget("button_hint_", i, j).c_str());
            if (j >= hints.size())
            {
                show(button, false);
                continue;
            }
            show(button, true);
            enable(button, affordable);
            if (Gui::Label* label = find<Gui::Label>(hintWidget("label_hint_", i, j).c_str()))
                if (label->getText() != text(hints[j].section))
                    label->setText(text(hints[j].section));
        }
        // Advances by at most three hints, matching the buttons actually shown.
        y = hintLayout.nextObjectiveY(y, static_cast<unsigned>(std::min<std::size_t>(hints.size(), hintsPerObjective)));
    }
    // The view and close buttons share the line below the last objective; the background is then
    // placed to end bottomMargin below that line.
    Gui::Widget* view = findBelow("button_view_activated_hints", "select_hint");
    show(view, usedAny);
    setY(view, y);
    setY(findBelow("button_hints_close", "select_hint"), y);
    if (Gui::Widget* back = find("select_hint_bg"))
    {
        // A picture's own size is known before the hidden dialog's first layout pass.
        const int height = back->isAutoHeight() ? back->getContentHeight() : static_cast<int>(back->getHeight());
        setY(back, hintLayout.backgroundY(y, height));
    }
}

void FsmStates::HudStates::Visible::chooseHint(unsigned objective, unsigned hint)
{
    Gamecore::HintRegistry* registry = hintDialogRegistry;
    // A stale index (groups or hints changed since the dialog was laid out) returns without
    // spending charge.
    if (!registry || objective >= registry->countEnabledGroups())
        return;
    const std::vector<Gamecore::HintDesc> hints =
        registry->getEnabledHints(registry->getEnabledHintGroup(objective));
    if (hint >= hints.size())
        return;
    const Gamecore::HintDesc chosen = hints[hint];
    Fsm& machine = outermost_context();
    // The hint is used and charged before closing, because closing clears hintDialogRegistry.
    machine.setHint(text(chosen.text));
    registry->useHint(chosen);
    playSound(hintSound);
    // Resets the viewing cursor so the next view starts at this newest hint.
    usedHintCursor = 0;
    if (Gamecore::HintBottle* charged = bottle())
        charged->charge = std::max(0.0f, charged->charge - charged->costPerHint);
    // Deferred, so the bottle's usage effect starts through its own reaction after this one ends.
    machine.postDeferredEvent(HudEvents::HintBottleUsed());
    closeHintSelectionDialog();
    playSound(hintActiveSound);
}

void FsmStates::HudStates::Visible::viewUsedHint()
{
    // The button shows only after a hint was used; a click without one (a script disabled it since)
    // does nothing.
    const Gamecore::HintRegistry* registry = hintDialogRegistry;
    const unsigned n = registry ? static_cast<unsigned>(registry->getUsedHints().size()) : 0;
    if (n == 0)
        return;
    // Wraps a cursor left beyond a list that has since become shorter.
    if (usedHintCursor >= n)
        usedHintCursor = 0;
    // Walks used hints newest first: with three used, cursor 0, 1 and 2 show indices 2, 1 and 0,
    // and then the cursor wraps to 0.
    outermost_context().setHint(text(registry->getUsedHints()[n - usedHintCursor - 1].text));
    usedHintCursor = (usedHintCursor + 1) % n;
    closeHintSelectionDialog();
}

bool FsmStates::HudStates::Visible::hintWidgetClicked(const Name<Gui::Widget>& name)
{
    const std::string& clicked = name.str();
    if (clicked == "button_view_activated_hints")
    {
        viewUsedHint();
        return true;
    }
    if (clicked == "button_hints_close")
    {
        closeHintSelectionDialog();
        return true;
    }
    static const std::string prefix = "button_hint_";
    // Only names of exactly prefix plus "d_d" are parsed: "button_hint_2_3" calls chooseHint(1,
    // 2). Any other name returns false so the caller can try other handlers.
    if (clicked.size() != prefix.size() + 3 || clicked.compare(0, prefix.size(), prefix) != 0)
        return false;
    const char objective = clicked[prefix.size()];
    const char hint = clicked[prefix.size() + 2];
    if (objective < '1' || objective > '3' || hint < '1' || hint > '3')
        return false;
    chooseHint(static_cast<unsigned>(objective - '1'), static_cast<unsigned>(hint - '1'));
    return true;
}
