/*
 * Implements a container widget whose XML reading applies only the template and the common
 * attributes.
 */
#include "engine/gui/Group.h"

#include "engine/gui/Layout.h"

namespace Gui
{
Group::Group(GuiRoot& root, const OptionalName& name) : Widget(root, name) {}

void Group::readXml(const TiXmlElement& element, const std::string& path)
{
    applyTemplate(*this, element, path);
    readCommonAttributes(element, path);
}
}
