#pragma once

#include "engine/core/UpdateHandler.h"

// An update-tree node that advances a set of member handlers of type T (derived from UpdateHandler)
// with the node's frame time. Members are not part of the tree: only their onUpdate runs, not their
// children nor their self-delete.
template <class T>
class UpdateGroup : public UpdateHandler
{
public:
    struct MemberTag
    {
    };

    ~UpdateGroup() override = default;

    // The member leaves the group when it is destroyed.
    CallbackHook* addMember(T* member) { return members.connect(member); }
    std::size_t memberCount() const { return members.listenerCount(); }

    void onUpdate(double dt) override
    {
        members.call0([dt](UpdateHandler& member) { member.onUpdate(dt); });
    }

private:
    CallbackSystem<UpdateHandler, MemberTag> members;
};
