#pragma once

// The reference-count base of shared objects held by boost::intrusive_ptr. Usually inherited
// virtually, so an object reachable through several bases still has one count. When the last
// reference goes the object is deleted through its virtual destructor; shared objects therefore
// always live on the heap. Main thread only: the count is plain memory.
class IntrusivePtrBase
{
public:
    virtual ~IntrusivePtrBase() = default;

    int referenceCount() const { return refCount; }

protected:
    IntrusivePtrBase() = default;
    // A copy is a new object: it starts without references, and assignment keeps the target's count.
    IntrusivePtrBase(const IntrusivePtrBase&) : refCount(0) {}
    IntrusivePtrBase& operator=(const IntrusivePtrBase&) { return *this; }

private:
    friend void intrusive_ptr_add_ref(const IntrusivePtrBase* object);
    friend void intrusive_ptr_release(const IntrusivePtrBase* object);

    mutable int refCount = 0;
};

void intrusive_ptr_add_ref(const IntrusivePtrBase* object);
void intrusive_ptr_release(const IntrusivePtrBase* object);
