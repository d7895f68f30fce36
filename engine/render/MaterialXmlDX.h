#pragma once

#include "engine/render/MaterialXml.h"

#include <cstdint>

// A material file turned into device states: the texture factor, the texture stages with their
// textures and samplers, blending, depth and culling, set per item; end disables the stages it used.
class MaterialXmlDX : public MaterialXml
{
public:
    explicit MaterialXmlDX(const Name<Material>& name);

    void begin(const View& view) override;
    void setItem(const RenderItem& item) override;
    void drawPass(int pass, const RenderItem& item) override;
    void end(const View& view) override;

private:
    std::uint32_t textureFactor(const RenderItem& item) const;
};
