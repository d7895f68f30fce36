#pragma once

#include "engine/gui/Widget.h"
#include "platform/math/Vector3.h"

// The widget's place on the screen: its position plus those of its ancestors, at depth 0.
inline Math::Vector3 absolutePosition(const Gui::Widget& widget)
{
    int x = 0;
    int y = 0;
    for (const Gui::Widget* at = &widget; at; at = at->getParent())
    {
        x += at->getX();
        y += at->getY();
    }
    return Math::Vector3(static_cast<float>(x), static_cast<float>(y), 0.0f);
}
