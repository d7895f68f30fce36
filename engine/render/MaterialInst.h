#pragma once

#include "engine/core/IntrusivePtrBase.h"

#include <boost/intrusive_ptr.hpp>
#include <boost/noncopyable.hpp>
#include <cstdint>
#include <map>

class Material;
class TextureInst;

// One use of a material: the material plus the playing textures of its texture channels, keyed by
// the name hash of the channel name ("textureDiffuse"). Many objects share a material this way and
// each shows its own pictures.
class MaterialInst : public virtual IntrusivePtrBase, private boost::noncopyable
{
public:
    typedef std::map<std::uint32_t, boost::intrusive_ptr<TextureInst>> TextureChannels;

    explicit MaterialInst(const boost::intrusive_ptr<Material>& material);
    ~MaterialInst() override;

    // Another material from now on; the texture channels stay.
    void setMaterial(const boost::intrusive_ptr<Material>& material);
    Material* getMaterial() const { return material.get(); }

    // The texture of the channel with this name hash, or null.
    TextureInst* getTexture(std::uint32_t channelHash) const;
    void setTexture(std::uint32_t channelHash, const boost::intrusive_ptr<TextureInst>& texture);

    TextureChannels textures;

private:
    boost::intrusive_ptr<Material> material;
};

boost::intrusive_ptr<MaterialInst> createMaterialInst(const boost::intrusive_ptr<Material>& material);
