/*
 * Builds the profile list from layout widgets whose names end in the slot number. The buttons post
 * events that the reactions turn into transitions. Choosing or navigating to another profile saves
 * the options, selects that profile and posts EventReset, which re-enters this state and so
 * rebuilds the list. The create button and empty slots lead to the create screen only while there
 * are fewer profiles than slots.
 */
#include "game/screens/menu/ProfilesListMenu.h"

#include "engine/gui/Button.h"
#include "engine/gui/Label.h"
#include "engine/gui/WidgetState.h"
#include "game/fsm/states/ArgumentSlots.h"
#include "game/screens/menu/DeleteProfile.h"
#include "game/screens/menu/MainMenu.h"
#include "game/screens/menu/MenuGui.h"
#include "game/screens/menu/ProfilesCreateMenu.h"

#include <string>

namespace sc = boost::statechart;

namespace
{
const char* const profilesListLayout = "/menu/profiles/profiles_list.gui";

void hide(Gui::Widget* widget)
{
    if (widget)
        widget->setVisible(false);
}
}

FsmStates::ProfilesListMenu::ProfilesListMenu(my_context context) : MenuScreen<ProfilesListMenu>(context)
{
    Fsm& machine = outermost_context();
    gui.reset(new MenuGui(*machine.window, profilesListLayout, profilesListLayout));
    gui->onClick("exit", [this] { onBackToMainMenu(); });
    gui->onClick("navigate_up", [this] { onNavigateUp(); });
    gui->onClick("navigate_down", [this] { onNavigateDown(); });
    gui->onClick("delete_shortcut", [this] { onDeleteProfile(); });
    if (Gui::Button* create = gui->find<Gui::Button>("create"))
    {
        // When every slot is taken, "create" is disabled and gets no reaction.
        if (machine.profiles.profileCount() < slotCount)
            gui->onClick("create", [this] { onCreateProfile(); });
        else
            create->setState(Gui::WidgetState::Disabled);
    }
    for (unsigned int slot = 0; slot < slotCount; ++slot)
        setUpSlot(slot);
    playMenuSound(machine, menuOpenSound);
}

void FsmStates::ProfilesListMenu::setUpSlot(unsigned int slot)
{
    // Slots 0 to 4 give one-digit suffixes; for example, slot 2 uses "item_back2", "item_ok2" and
    // so on.
    const std::string digit = std::to_string(slot);
    const std::string backName = "item_back" + digit;
    const std::string okName = "item_ok" + digit;
    const std::string delName = "item_del" + digit;
    Gui::Widget* back = gui->find(backName);
    Gui::Widget* label = gui->find("item_label" + digit);
    Gui::Button* ok = gui->find<Gui::Button>(okName);
    Gui::Button* del = gui->find<Gui::Button>(delName);
    Gui::Widget* selector = gui->find("item_selector" + digit);
    Gui::Widget* emptyLabel = gui->find("empty_label" + digit);
    // A slot the layout does not complete is shown as the layout has it.
    if (!back || !label || !ok || !del || !selector)
        return;

    const ProfileStore& profiles = outermost_context().profiles;
    const unsigned int count = profiles.profileCount();
    // A slot past the last profile keeps only its back widget and its optional empty label, and a
    // click on the back widget opens the create screen.
    if (slot >= count)
    {
        gui->onClick(backName, [this] { onCreateProfile(); });
        hide(ok);
        hide(del);
        hide(selector);
        hide(label);
        return;
    }

    if (auto* name = dynamic_cast<Gui::Label*>(label))
        showName(*name, *back, *ok, profiles.profileName(slot));
    // The slot is captured by value, so each slot's click selects its own index.
    gui->onClick(backName, [this, slot] { selectProfile(slot); });
    if (slot == profiles.currentProfileIndex())
    {
        if (auto* backButton = dynamic_cast<Gui::Button*>(back))
            backButton->setState(Gui::WidgetState::Disabled);
        gui->onClick(okName, [this] { onBackToMainMenu(); });
        // The last remaining profile cannot be deleted. Its delete button is disabled, matching
        // the check in `onDeleteProfile`.
        if (count > 1)
            gui->onClick(delName, [this] { onDeleteProfile(); });
        else
            del->setState(Gui::WidgetState::Disabled);
    }
    else
    {
        hide(ok);
        hide(del);
        hide(selector);
    }
    // The empty label is optional. It is hidden for filled slots and left as the layout has it for
    // empty ones.
    hide(emptyLabel);
}

void FsmStates::ProfilesListMenu::showName(Gui::Label& label, Gui::Widget& back, const Gui::Widget& ok,
                                          const std::string& name)
{
    // The name ends where the slot does, as far in from its right edge as it starts from its left, and
    // before the slot's buttons.
    const int left = label.getX();
    // Sizes taken from pictures come with the first update, which is yet to run.
    const int backWidth = back.isAutoWidth() ? back.getContentWidth() : static_cast<int>(back.getWidth());
    // For example, with back at x 50 and width 400, and the label at x 70, right is 50 + 400 - 20
    // = 430. An ok button at x 380 lies between 70 and 430, so it moves right to 380.
    int right = back.getX() + backWidth - (left - back.getX());
    if (ok.getX() > left && ok.getX() < right)
        right = ok.getX();
    showLineBefore(label, name, right);
}

FsmStates::ProfilesListMenu::~ProfilesListMenu() = default;

void FsmStates::ProfilesListMenu::exit()
{
    playMenuSound(outermost_context(), menuCloseSound);
}

sc::result FsmStates::ProfilesListMenu::react(const EventGotoMainMenu&)
{
    return transit<MainMenu>();
}

sc::result FsmStates::ProfilesListMenu::react(const EventGotoCreateMenu&)
{
    // Clearing the flag makes the create screen cancellable, and after a profile is created that
    // screen returns here.
    createFirstProfile = false;
    return transit<ProfilesCreateMenu>();
}

sc::result FsmStates::ProfilesListMenu::react(const EventGotoDeleteProfileConfirmation&)
{
    return transit<DeleteProfile>();
}

sc::result FsmStates::ProfilesListMenu::react(const EventReset&)
{
    // A transition to itself exits and re-enters the state. `exit()` plays the closing sound, and
    // the constructor re-reads the profiles, rebuilds every slot and plays the opening sound.
    return transit<ProfilesListMenu>();
}

void FsmStates::ProfilesListMenu::selectProfile(unsigned int index)
{
    Fsm& machine = outermost_context();
    machine.saveOptions();
    machine.profiles.selectProfile(index);
    machine.postDeferredEvent(EventReset());
}

void FsmStates::ProfilesListMenu::onNavigateUp()
{
    const unsigned int current = outermost_context().profiles.currentProfileIndex();
    // Index 0 has no profile above it, and the unsigned `current - 1` would wrap around, so it is
    // guarded.
    if (current > 0)
        selectProfile(current - 1);
}

void FsmStates::ProfilesListMenu::onNavigateDown()
{
    const ProfileStore& profiles = outermost_context().profiles;
    const unsigned int current = profiles.currentProfileIndex();
    // On the last profile, `current + 1` equals the count, and nothing happens.
    if (current + 1 < profiles.profileCount())
        selectProfile(current + 1);
}

void FsmStates::ProfilesListMenu::onDeleteProfile()
{
    if (outermost_context().profiles.profileCount() > 1)
        outermost_context().postDeferredEvent(EventGotoDeleteProfileConfirmation());
}

void FsmStates::ProfilesListMenu::onCreateProfile()
{
    outermost_context().postDeferredEvent(EventGotoCreateMenu());
}

void FsmStates::ProfilesListMenu::onBackToMainMenu()
{
    outermost_context().postDeferredEvent(EventGotoMainMenu());
}
