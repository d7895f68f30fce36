/*
 * Reads an image widget from layout XML, applying the template before the element's own attributes
 * so that the element's values override the template's.
 */
#include "engine/gui/Image.h"

#include "engine/core/PathUtil.h"
#include "engine/core/TiXmlExt.h"
#include "engine/gui/Layout.h"
#include "engine/gui/RenderableResource.h"

#include <tinyxml.h>

namespace Gui
{
Image::Image(GuiRoot& root, const OptionalName& name) : RenderableWidget(root, name) {}

void Image::readXml(const TiXmlElement& element, const std::string& path)
{
    applyTemplate(*this, element, path);
    readCommonAttributes(element, path);
    // Without a "file" child the widget keeps whatever picture the template gave it.
    if (const TiXmlElement* file = element.FirstChildElement("file"))
        RenderableResource::load(resolveRelativePath(path, TiXmlExt::attribute<std::string>(file, "src")))
            ->applyTo(*this);
}
}
