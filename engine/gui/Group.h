#pragma once

#include "engine/gui/Widget.h"

namespace Gui
{
// A widget that only holds and places its children.
class Group : public Widget
{
public:
    Group(GuiRoot& root, const OptionalName& name);

    // The "group" element: template, then the common attributes and children.
    void readXml(const TiXmlElement& element, const std::string& path);
};
}
