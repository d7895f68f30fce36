#pragma once

#include "engine/render/Material.h"

#include <optional>
#include <cstdint>
#include <map>
#include <string>

class TiXmlElement;

// The settings of a material file (root "material"). Keywords are stored as their position in
// their keyword table; MaterialXmlDX turns them into device states.
class MaterialXml : public Material
{
public:
    enum Filter { FilterLinear, FilterPoint };
    enum MipFilter { MipLinear, MipPoint, MipNone };
    enum Address { AddressWrap, AddressClamp };
    enum BlendFactor { BlendSrcAlpha, BlendInvSrcAlpha, BlendOne, BlendSrcColor, BlendDestColor, BlendZero };
    enum CombineOp { OpReplace, OpModulate, OpAdd, OpSubtract, OpInterpolate };
    enum CombineArg
    {
        ArgTexture,
        ArgTexture0,
        ArgTexture1,
        ArgTexture2,
        ArgTexture3,
        ArgTexture4,
        ArgTexture5,
        ArgTexture6,
        ArgTexture7,
        ArgConstant,
        ArgColor,
        ArgPrevious
    };

    struct ConstantTexAnimFactor
    {
        unsigned int channel = 0;    // the texture stage whose picture's frame progress is used
    };
    struct Constant
    {
        enum Kind { TexAnimFactor = 0, ObjectAlpha = 1 };
        Kind kind = TexAnimFactor;
        ConstantTexAnimFactor texAnimFactor;
    };
    struct SamplerTexture
    {
        std::string id;    // the texture channel of the material instance
        std::uint32_t idHash = 0;    // its name hash, the key of the channel
        Address addressU = AddressWrap;
        Address addressV = AddressWrap;
        Filter minFilter = FilterLinear;
        Filter magFilter = FilterLinear;
        MipFilter mipFilter = MipLinear;
        std::optional<unsigned int> frameBias;
    };
    struct Sampler
    {
        std::optional<CombineOp> colorOp;
        std::optional<CombineOp> alphaOp;
        std::optional<CombineArg> colorArgs[3];
        std::optional<CombineArg> alphaArgs[3];
        std::optional<SamplerTexture> texture;
        std::optional<unsigned int> texCoordIndex;
    };

    explicit MaterialXml(const Name<Material>& name);

    // Reads the settings below the root element. A keyword outside its table throws an int; a
    // missing required element or attribute, a repeated sampler stage or an unknown constant type
    // throws a TiXmlExt exception.
    void read(const TiXmlElement& root);

    void assign(const Material& other) override;
    int getRenderQueue() const override;
    int getPassCount() const override;

    std::optional<Constant> constant;
    std::map<unsigned int, Sampler> samplers;    // by texture stage
    bool alphaBlend = false;
    BlendFactor srcFactor = BlendSrcAlpha;
    BlendFactor destFactor = BlendInvSrcAlpha;
    bool zTest = true;
    bool zWrite = true;
    std::optional<bool> culling;    // not given: the cull mode is left as it is
};
