/*
 * Helpers the text widgets share for reading layout data: colours, fonts given relative to the
 * layout file, and the text material.
 */
#include "engine/gui/TextStyle.h"

#include "engine/core/PathUtil.h"
#include "engine/render/FontMan.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialMan.h"

#include <cstdio>

namespace Gui
{
std::uint32_t readHexColor(const char* text, std::uint32_t fallback)
{
    unsigned int value = 0;
    // Null text, or text from which sscanf reads no hex number, yields the fallback. For example,
    // "FF00FF00" gives 0xFF00FF00.
    if (!text || std::sscanf(text, "%X", &value) != 1)
        return fallback;
    return value;
}

boost::intrusive_ptr<Font> loadLayoutFont(const std::string& layoutPath, const std::string& fontPath)
{
    if (!fontMan)
        return nullptr;
    return fontMan->get(resolveRelativePath(layoutPath, fontPath));
}

boost::intrusive_ptr<Material> textMaterial()
{
    boost::intrusive_ptr<Material> material = materialMan->get("materials/quad_tex");
    return material ? material : materialMan->getDefaultResource();
}
}
