#include "game/screens/menu/DeleteProfile.h"

#include "game/screens/menu/ProfilesListMenu.h"

namespace sc = boost::statechart;

FsmStates::DeleteProfile::DeleteProfile(my_context context)
    : ConfirmationMenu<DeleteProfile>(context, "/menu/delete_profile/layout.gui")
{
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
