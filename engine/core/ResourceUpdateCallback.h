#pragma once

#include "engine/core/Callback.h"

#include <string>

// The re-read interface of objects built from a file: told the path of a file to read again.
class ResourceUpdateCallback : public Callback<ResourceUpdateCallback>
{
public:
    ~ResourceUpdateCallback() override = default;
    virtual void reloadFile(const std::string& path) = 0;
};
