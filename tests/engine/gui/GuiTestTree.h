#pragma once

#include "engine/gui/Widget.h"

#include <string>
#include <vector>

// The ids of a widget's children in order ("-" for a child without id).
inline std::vector<std::string> childIds(const Gui::Widget& widget)
{
    std::vector<std::string> ids;
    for (const Gui::Widget* child : widget.getChildren())
        ids.push_back(child->getName() ? child->getName()->str() : "-");
    return ids;
}
