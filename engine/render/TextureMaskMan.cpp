/*
 * Stores a hit mask per resource name as the texture manager reports decoded images, and gives a
 * shared 1 x 1 hitting mask for unknown names.
 */
#include "engine/render/TextureMaskMan.h"

#include <IL/il.h>

TextureMaskMan& TextureMaskMan::instance()
{
    static TextureMaskMan manager;
    return manager;
}

void TextureMaskMan::onImageLoaded(const std::string& resourceName, unsigned int image)
{
    ilBindImage(image);
    // A later image under the same name replaces the earlier mask.
    masks[resourceName] = TextureMask::fromBoundImage();
}

boost::intrusive_ptr<TextureMask> TextureMaskMan::getMask(const std::string& name) const
{
    const auto found = masks.find(name);
    if (found != masks.end())
        return found->second;
    static const boost::intrusive_ptr<TextureMask> hitsEverywhere(
        new TextureMask(1, 1, std::vector<std::uint8_t>(1, 1)));
    return hitsEverywhere;
}
