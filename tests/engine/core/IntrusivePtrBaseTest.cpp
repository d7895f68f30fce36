/*
 * Tests IntrusivePtrBase, the reference count held inside objects used with boost::intrusive_ptr.
 * Through virtual inheritance, a class reached by two paths keeps one count. The object dies
 * through its virtual destructor when the last pointer goes, and copying or assigning an object
 * leaves each object's own count in place.
 */
#include "engine/core/IntrusivePtrBase.h"

#include <boost/intrusive_ptr.hpp>

#include <gtest/gtest.h>

namespace
{
struct Counted : public virtual IntrusivePtrBase
{
    explicit Counted(int* destroyed) : destroyed(destroyed) {}
    ~Counted() override { ++*destroyed; }
    int* destroyed;
};

// Two paths to the shared base must still give one count.
struct Left : public virtual IntrusivePtrBase {};
struct Right : public virtual IntrusivePtrBase {};
struct Both : public Left, public Right
{
    explicit Both(int* destroyed) : destroyed(destroyed) {}
    ~Both() override { ++*destroyed; }
    int* destroyed;
};
} // namespace

TEST(IntrusivePtrBase, DeletesThroughTheVirtualDestructorWithTheLastReference)
{
    int destroyed = 0;
    boost::intrusive_ptr<Left> left;
    {
        Both* both = new Both(&destroyed);
        boost::intrusive_ptr<Right> right(both);
        left = both;
        // right and left reach the one virtual base, so both references land on the same count.
        EXPECT_EQ(both->referenceCount(), 2);
    }
    // right is gone, but left still holds the object.
    EXPECT_EQ(destroyed, 0);
    left.reset();
    EXPECT_EQ(destroyed, 1);
}

TEST(IntrusivePtrBase, ACopyStartsWithoutReferences)
{
    int destroyed = 0;
    boost::intrusive_ptr<Counted> original(new Counted(&destroyed));
    // The copy starts at 0 and its pointer makes it 1, while the original keeps its own 1.
    boost::intrusive_ptr<const Counted> copy(new Counted(*original));
    EXPECT_EQ(copy->referenceCount(), 1);
    EXPECT_EQ(original->referenceCount(), 1);

    *original = *copy;
    // Assignment copies the data but keeps the target's count.
    EXPECT_EQ(original->referenceCount(), 1);
    copy.reset();
    // Only the copy is destroyed here. The original goes when its pointer leaves scope.
    EXPECT_EQ(destroyed, 1);
}
