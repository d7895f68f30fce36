/*
 * Turns a vertex format code into byte offsets. Elements are laid out in a fixed order: position
 * and blend values, normal, point size, diffuse, specular, then texture coordinates. Any
 * unsupported part of the code fails the whole call.
 */
#include "platform/gfx/VertexLayout.h"

#include "platform/gfx/GfxTypes.h"

namespace Gfx
{

bool VertexLayout::fromFvf(std::uint32_t fvf, VertexLayout& layout)
{
    layout = VertexLayout();
    constexpr std::uint32_t known = Fvf::PositionMask | Fvf::Normal | 0x20 /* point size */ | Fvf::Diffuse |
                                    Fvf::Specular | Fvf::TexCountMask | Fvf::LastBetaUByte4 | 0xFFFF0000u;
    // Any bit outside the known set rejects the code.
    if (fvf & ~known)
        return false;
    unsigned betas = 0;
    switch (fvf & Fvf::PositionMask)
    {
    case Fvf::Xyz: betas = 0; break;
    case Fvf::XyzB1: betas = 1; break;
    case Fvf::XyzB2: betas = 2; break;
    case Fvf::XyzB3: betas = 3; break;
    case Fvf::XyzB4: betas = 4; break;
    default: return false; // pre-transformed and other positions are not used by the renderer
    }
    layout.boneIndices = (fvf & Fvf::LastBetaUByte4) != 0 && betas > 0;
    layout.blendWeights = layout.boneIndices ? betas - 1 : betas;
    // The position is three floats (12 bytes), followed by one 4-byte slot per blend value. When
    // bone indices are present, they take the last of those slots.
    unsigned offset = 12 + 4 * betas;
    if (fvf & Fvf::Normal)
    {
        layout.normalOffset = static_cast<int>(offset);
        offset += 12;
    }
    if (fvf & 0x20)
        offset += 4;
    if (fvf & Fvf::Diffuse)
    {
        layout.diffuseOffset = static_cast<int>(offset);
        offset += 4;
    }
    if (fvf & Fvf::Specular)
    {
        layout.specularOffset = static_cast<int>(offset);
        offset += 4;
    }
    layout.texCoordSets = (fvf & Fvf::TexCountMask) >> Fvf::TexCountShift;
    if (layout.texCoordSets > maxTexCoordSets)
        return false;
    static const unsigned componentsOfCode[4] = {2, 3, 4, 1};
    for (unsigned i = 0; i < layout.texCoordSets; ++i)
    {
        // Two bits per set, starting at bit 16, pick its float count. For example, XyzB2 with a
        // normal and two 2-float sets puts the normal at 20, the sets at 32 and 40, and gives a
        // stride of 48.
        const unsigned c = componentsOfCode[(fvf >> (16 + 2 * i)) & 3];
        layout.texCoordComponents[i] = c;
        layout.texCoordOffsets[i] = offset;
        offset += 4 * c;
    }
    layout.stride = offset;
    return true;
}

} // namespace Gfx
