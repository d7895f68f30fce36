#include "game/screens/menu/DeleteProfile.h"

#include "engine/gui/Button.h"
#include "game/screens/menu/MenuGui.h"
#include "game/screens/menu/ProfilesListMenu.h"

namespace sc = boost::statechart;

namespace
{
const char* const layoutPath = "/menu/delete_profile/layout.gui";
}

FsmStates::DeleteProfile::DeleteProfile(my_context context) : my_base(context)
{
    Fsm& machine = outermost_context();
    gui.reset(new MenuGui(*machine.window, layoutPath, layoutPath));
    gui->onClick("yes", [&machine] { machine.postDeferredEvent(EventYes()); });
    gui->onClick("no", [&machine] { machine.postDeferredEvent(EventNo()); });
    yesButton = gui->find<Gui::Button>("yes");
    noButton = gui->find<Gui::Button>("no");
    if (!yesButton || !noButton)
        machine.postDeferredEvent(EventNo());
    playMenuSound(machine, menuOpenSound);
}

FsmStates::DeleteProfile::~DeleteProfile() = default;

void FsmStates::DeleteProfile::exit()
{
    playMenuSound(outermost_context(), menuCloseSound);
}

sc::result FsmStates::DeleteProfile::react(const FsmEvents::RenderGame&)
{
    gui->render();
    return forward_event();
}

sc::result FsmStates::DeleteProfile::react(const FsmEvents::Update& event)
{
    gui->update(event);
    return forward_event();
}

sc::result FsmStates::DeleteProfile::react(const FsmEvents::MouseEvent& event)
{
    gui->root().handleMouseEvent(event.type, event.x, event.y);
    return forward_event();
}

sc::result FsmStates::DeleteProfile::react(const FsmEvents::KeyboardEvent& event)
{
    gui->root().handleKeyboardEvent(event.type, event.key);
    return forward_event();
}

sc::result FsmStates::DeleteProfile::react(const FsmEvents::SetCursor&)
{
    requestIdleCursor();
    return forward_event();
}

// The profile now at the deleted one's index, or the last one, becomes current. Only the store in
// memory changes; it is written when it is next saved. The last profile is never deleted.
sc::result FsmStates::DeleteProfile::react(const EventYes&)
{
    ProfileStore& profiles = outermost_context().profiles;
    if (profiles.profileCount() > 1)
    {
        profiles.deleteProfile(profiles.currentProfileIndex());
        // Written at once, as a new profile is: a deleted player does not come back after a crash.
        profiles.save();
    }
    return transit<ProfilesListMenu>();
}

sc::result FsmStates::DeleteProfile::react(const EventNo&)
{
    return transit<ProfilesListMenu>();
}
