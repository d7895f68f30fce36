/*
 * Holds one material and its channel textures, noting a drawn change only when either actually
 * changes.
 */
#include "engine/render/MaterialInst.h"

#include "engine/render/DrawnChange.h"
#include "engine/render/Material.h"
#include "engine/render/TextureInst.h"

MaterialInst::MaterialInst(const boost::intrusive_ptr<Material>& material) : material(material)
{
}

MaterialInst::~MaterialInst() = default;

void MaterialInst::setMaterial(const boost::intrusive_ptr<Material>& newMaterial)
{
    // Setting the same material again does not make windows redraw.
    if (newMaterial != material)
        noteDrawnChange();
    material = newMaterial;
}

TextureInst* MaterialInst::getTexture(std::uint32_t channelHash) const
{
    const auto found = textures.find(channelHash);
    return found == textures.end() ? nullptr : found->second.get();
}

void MaterialInst::setTexture(std::uint32_t channelHash, const boost::intrusive_ptr<TextureInst>& texture)
{
    // Indexing creates an empty entry for a new channel, so a null texture set on an absent
    // channel adds a null entry without noting a change, and getTexture answers null for it.
    boost::intrusive_ptr<TextureInst>& channel = textures[channelHash];
    if (channel != texture)
        noteDrawnChange();
    channel = texture;
}

boost::intrusive_ptr<MaterialInst> createMaterialInst(const boost::intrusive_ptr<Material>& material)
{
    return boost::intrusive_ptr<MaterialInst>(new MaterialInst(material));
}
