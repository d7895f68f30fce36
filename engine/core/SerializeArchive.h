#pragma once

#include "engine/core/IntrusivePtrBase.h"

#include <boost/noncopyable.hpp>

#include <string>

class Serializable;

// One direction of saved state: a saving archive stores each value passed to it, a loading archive
// overwrites it with the next stored value. Loading is positional, so values must be passed in the order
// they were saved in.
class SerializeArchive : public virtual IntrusivePtrBase, private boost::noncopyable
{
public:
    // Layout number of the stored archive (0 when none was stored); always 0 while saving.
    unsigned int version = 0;

    ~SerializeArchive() override = default;

    virtual bool isLoading() const = 0;
    virtual bool isSaving() const = 0;

    // Passes over one stored value or nested object; does nothing while saving.
    virtual void skip() = 0;

    virtual SerializeArchive& operator%(Serializable& object) = 0;
    virtual SerializeArchive& operator%(std::string& value) = 0;
    virtual SerializeArchive& operator%(double& value) = 0;
    virtual SerializeArchive& operator%(float& value) = 0;
    virtual SerializeArchive& operator%(unsigned int& value) = 0;
    virtual SerializeArchive& operator%(int& value) = 0;
    virtual SerializeArchive& operator%(bool& value) = 0;
};
