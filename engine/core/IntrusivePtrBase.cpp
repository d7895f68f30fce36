/*
 * Counts references for boost::intrusive_ptr; the release that brings the count to zero deletes
 * the object.
 */
#include "engine/core/IntrusivePtrBase.h"

void intrusive_ptr_add_ref(const IntrusivePtrBase* object)
{
    ++object->refCount;
}

void intrusive_ptr_release(const IntrusivePtrBase* object)
{
    if (--object->refCount == 0)
        delete object;
}
