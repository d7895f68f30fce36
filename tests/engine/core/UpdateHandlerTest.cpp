/*
 * Records, through Recorder, the order in which an UpdateHandler tree runs onUpdate and
 * destructors. In each update the before-children run depth first, then the node, then its
 * after-children. A self-deleting node is unhooked and destroyed within the same update. Owned
 * children die with their parent, and an UpdateGroup calls its members directly and forgets one
 * that is deleted.
 */
#include "engine/core/UpdateGroup.h"
#include "engine/core/UpdateHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
typedef std::vector<std::string> Log;

class Recorder : public UpdateHandler
{
public:
    Recorder(Log& log, std::string id) : log(log), id(std::move(id)) {}
    ~Recorder() override { log.push_back("~" + id); }
    // dt is logged in whole tenths, truncated, so an update of 0.5 appears as "@5".
    void onUpdate(double dt) override { log.push_back(id + "@" + std::to_string(static_cast<int>(dt * 10))); }

    Log& log;
    std::string id;
};
} // namespace

TEST(UpdateHandler, UpdatesBeforeChildrenThenItselfThenAfterChildrenDepthFirst)
{
    Log log;
    Recorder top(log, "top"), b1(log, "b1"), b1b(log, "b1b"), b1a(log, "b1a"), b2(log, "b2"), a1(log, "a1");
    top.connectBefore(&b1);
    top.connectBefore(&b2);
    top.connectAfter(&a1);
    b1.connectAfter(&b1a);
    b1.connectBefore(&b1b);

    top.update(0.5);
    // b1b runs before b1 because b1's before-list goes first, even though b1b was connected after
    // b1a.
    EXPECT_EQ(log, (Log{"b1b@5", "b1@5", "b1a@5", "b2@5", "top@5", "a1@5"}));
}

TEST(UpdateHandler, ASelfDeletingHandlerRunsOnceMoreThenDiesInThatUpdate)
{
    Log log;
    Recorder parent(log, "parent");
    Recorder* doomed = new Recorder(log, "doomed");
    Recorder before(log, "before"), after(log, "after");
    doomed->connectBefore(&before);
    doomed->connectAfter(&after);
    parent.connectBefore(doomed);

    doomed->setSelfDelete(true);
    parent.update(0.1);
    // doomed's own children still run, and its destructor comes right after its after-list, before
    // the parent's own onUpdate.
    EXPECT_EQ(log, (Log{"before@1", "doomed@1", "after@1", "~doomed", "parent@1"}));

    log.clear();
    parent.update(0.2);
    EXPECT_EQ(log, (Log{"parent@2"}));
    // hookCount is named through the BeforeList base; zero shows the deleted child was unhooked
    // from the parent.
    EXPECT_EQ(parent.BeforeList::hookCount(), 0u);
}

TEST(UpdateHandler, OwnedChildrenDieWithTheirParent)
{
    Log log;
    {
        Recorder parent(log, "parent");
        parent.connectAfter(new Recorder(log, "owned"), true);
        parent.update(0.1);
    }
    // "~parent" is logged first because Recorder's destructor body runs before the base destructor
    // deletes the owned child.
    EXPECT_EQ(log, (Log{"parent@1", "owned@1", "~parent", "~owned"}));
}

TEST(UpdateGroup, AdvancesOnlyItsMembersOwnUpdates)
{
    Log log;
    UpdateGroup<Recorder> group;
    Recorder first(log, "first"), child(log, "child");
    auto* second = new Recorder(log, "second");
    first.connectBefore(&child);
    first.setSelfDelete(true); // members are not tree nodes: the group never deletes them
    group.addMember(&first);
    group.addMember(second);

    group.update(0.3);
    delete second;
    group.update(0.4);
    // child, connected before first, never appears, and the deleted second is absent from the
    // second update.
    EXPECT_EQ(log, (Log{"first@3", "second@3", "~second", "first@4"}));
    EXPECT_EQ(group.memberCount(), 1u);
    first.setSelfDelete(false);
}
