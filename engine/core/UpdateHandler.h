#pragma once

#include "engine/core/CallbackSystem.h"

struct UpdateHandlerBeforeTag
{
};
struct UpdateHandlerAfterTag
{
};

// A node of the per-frame update tree: each frame it updates its before-children (each with its
// whole subtree), then itself, then its after-children. A handler may ask to be deleted: it is then
// updated once more and deleted at the end of that update. Main thread only.
class UpdateHandler : public Callback<UpdateHandler>,
                      public CallbackSystem<UpdateHandler, UpdateHandlerBeforeTag>,
                      public CallbackSystem<UpdateHandler, UpdateHandlerAfterTag>
{
public:
    typedef CallbackSystem<UpdateHandler, UpdateHandlerBeforeTag> BeforeList;
    typedef CallbackSystem<UpdateHandler, UpdateHandlerAfterTag> AfterList;

    UpdateHandler() = default;
    // Leaves its parents' lists (lazily), then frees its own lists, releasing children it owns.
    ~UpdateHandler() override;

    void update(double dt);
    virtual void onUpdate(double dt);

    CallbackHook* connectBefore(UpdateHandler* child, bool holdsReference = false);
    CallbackHook* connectAfter(UpdateHandler* child, bool holdsReference = false);

    // Only for handlers on the heap: the handler deletes itself at the end of its next update.
    void setSelfDelete(bool on) { selfDelete = on; }
    bool isSelfDelete() const { return selfDelete; }

    // The tree's root, updated once per frame by the frame loop.
    static UpdateHandler& root();

private:
    bool selfDelete = false;
};
