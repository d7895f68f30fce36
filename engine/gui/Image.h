#pragma once

#include "engine/gui/RenderableWidget.h"

namespace Gui
{
// A passive picture or animation set; hit like any renderable widget but reacting to nothing.
class Image : public RenderableWidget
{
public:
    Image(GuiRoot& root, const OptionalName& name);

    // The "image" element: template, common attributes, then the picture of "file".
    void readXml(const TiXmlElement& element, const std::string& path);
};
}
