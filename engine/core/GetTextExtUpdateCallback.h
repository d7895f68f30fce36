#pragma once

#include "engine/core/Callback.h"

// Told after the message catalogue has been (re)loaded, so holders of translated text can refresh it.
class GetTextExtUpdateCallback : public Callback<GetTextExtUpdateCallback>
{
public:
    ~GetTextExtUpdateCallback() override = default;
    virtual void catalogueLoaded() = 0;
};
