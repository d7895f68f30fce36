/*
 * Applies a MaterialXml's parsed settings to the graphics device for each render item. The lookup
 * tables map each enum position to a device constant. begin sets the projection. setItem sets the
 * world-view transform, the texture factor and each sampler stage with its current texture frame,
 * then blending, depth and culling. drawPass draws the item, and end disables the stages this
 * material used. Stage settings the file left out are not written and carry over from whatever ran
 * before.
 */
#include "engine/render/MaterialXmlDX.h"

#include "engine/render/RenderSystemDX.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureFrame.h"
#include "engine/render/TextureInst.h"
#include "engine/scene/RenderItem.h"
#include "engine/scene/RenderableComponent.h"
#include "engine/scene/View.h"
#include "platform/gfx/Device.h"

#include <algorithm>

namespace
{
// Indexed by the MaterialXml enum values, so the order must follow those enums: OpReplace at 0
// maps to SelectArg1, and MipNone at 2 maps to TextureFilter None.
const std::uint32_t combineOps[] = {Gfx::TextureOp::SelectArg1, Gfx::TextureOp::Modulate, Gfx::TextureOp::Add,
    Gfx::TextureOp::Subtract, Gfx::TextureOp::Lerp};
const std::uint32_t blendFactors[] = {Gfx::Blend::SrcAlpha, Gfx::Blend::InvSrcAlpha, Gfx::Blend::One,
    Gfx::Blend::SrcColor, Gfx::Blend::DestColor, Gfx::Blend::Zero};
const std::uint32_t addressModes[] = {Gfx::TextureAddress::Wrap, Gfx::TextureAddress::Clamp};
const std::uint32_t filters[] = {Gfx::TextureFilter::Linear, Gfx::TextureFilter::Point};
const std::uint32_t mipFilters[] = {Gfx::TextureFilter::Linear, Gfx::TextureFilter::Point, Gfx::TextureFilter::None};

// The stage argument of a combine keyword; false for "texture0" to "texture7", which set nothing.
bool stageArgument(MaterialXml::CombineArg arg, std::uint32_t& value)
{
    switch (arg)
    {
    case MaterialXml::ArgTexture: value = Gfx::TextureArg::Texture; return true;
    case MaterialXml::ArgConstant: value = Gfx::TextureArg::TFactor; return true;
    case MaterialXml::ArgColor: value = Gfx::TextureArg::Diffuse; return true;
    case MaterialXml::ArgPrevious: value = Gfx::TextureArg::Current; return true;
    default: return false;
    }
}

// arg0 to arg2 go to the matching device state in states. Empty arguments and the numbered texture
// keywords leave that stage state unchanged.
void setArguments(Gfx::Device& device, unsigned int stage, const std::optional<MaterialXml::CombineArg> (&args)[3],
    const Gfx::TextureStageState::Type (&states)[3])
{
    for (int i = 0; i < 3; ++i)
    {
        std::uint32_t value = 0;
        if (args[i] && stageArgument(*args[i], value))
            device.setTextureStageState(stage, states[i], value);
    }
}

// A fraction in [0, 1] as the same byte in all four bytes of a colour.
std::uint32_t replicatedByte(float fraction)
{
    // Example: 0.5 gives 127.5, truncated to 127 (0x7F) and replicated to 0x7F7F7F7F. Values
    // outside [0, 1] are clamped first.
    const float clamped = std::clamp(fraction, 0.0f, 1.0f);
    const std::uint32_t byte = static_cast<std::uint32_t>(clamped * 255.0f);
    return byte * 0x01010101u;
}

// The texture instance the item plays in the channel with this hash, or null when the item has no
// texture map or no such channel.
TextureInst* channelTexture(const RenderItem& item, std::uint32_t idHash)
{
    if (!item.textures)
        return nullptr;
    const auto found = item.textures->find(idHash);
    return found == item.textures->end() ? nullptr : found->second.get();
}
}

MaterialXmlDX::MaterialXmlDX(const Name<Material>& name) : MaterialXml(name)
{
}

void MaterialXmlDX::begin(const View& view)
{
    renderSystem->setProjectionTransform(view.projectionMatrix);
}

// The factor is white (every byte 255) whenever nothing else applies. That covers no constant, no
// renderable for objectalpha, no sampler or texture at the named stage, and no texture playing
// there.
std::uint32_t MaterialXmlDX::textureFactor(const RenderItem& item) const
{
    if (!constant)
        return 0xFFFFFFFFu;
    if (constant->kind == Constant::ObjectAlpha)
        return item.renderable ? replicatedByte(item.renderable->getAlpha()) : 0xFFFFFFFFu;

    // texanimfactor names a sampler stage; that stage's texture id gives the channel whose frame
    // progress becomes the factor.
    const auto sampler = samplers.find(constant->texAnimFactor.channel);
    if (sampler == samplers.end() || !sampler->second.texture)
        return 0xFFFFFFFFu;
    const TextureInst* texture = channelTexture(item, sampler->second.texture->idHash);
    return texture ? replicatedByte(texture->getFrameProgress()) : 0xFFFFFFFFu;
}

void MaterialXmlDX::setItem(const RenderItem& item)
{
    // The device gets the combined world-view matrix per item, while begin set the projection once
    // per view.
    renderSystem->setWorldTransform(*item.worldMatrix * item.view->viewMatrix);

    Gfx::Device& device = RenderSystemDX::instance().getDevice();
    device.setRenderState(Gfx::RenderState::TextureFactor, textureFactor(item));

    // The file's arg0 goes to ColorArg1, arg1 to ColorArg2 and arg2 to ColorArg0; the alpha
    // arguments map the same way.
    static const Gfx::TextureStageState::Type colorArgStates[3] = {
        Gfx::TextureStageState::ColorArg1, Gfx::TextureStageState::ColorArg2, Gfx::TextureStageState::ColorArg0};
    static const Gfx::TextureStageState::Type alphaArgStates[3] = {
        Gfx::TextureStageState::AlphaArg1, Gfx::TextureStageState::AlphaArg2, Gfx::TextureStageState::AlphaArg0};

    // Stages are visited in increasing order, because samplers is a map.
    for (const auto& entry : samplers)
    {
        const unsigned int stage = entry.first;
        const Sampler& sampler = entry.second;
        if (sampler.texCoordIndex)
            device.setTextureStageState(stage, Gfx::TextureStageState::TexCoordIndex, *sampler.texCoordIndex);
        if (sampler.colorOp)
            device.setTextureStageState(stage, Gfx::TextureStageState::ColorOp, combineOps[*sampler.colorOp]);
        if (sampler.alphaOp)
            device.setTextureStageState(stage, Gfx::TextureStageState::AlphaOp, combineOps[*sampler.alphaOp]);
        setArguments(device, stage, sampler.colorArgs, colorArgStates);
        setArguments(device, stage, sampler.alphaArgs, alphaArgStates);

        if (!sampler.texture)
            continue;
        const SamplerTexture& texture = *sampler.texture;
        const TextureInst* playing = channelTexture(item, texture.idHash);
        const std::size_t frameCount = playing ? playing->getTexture()->frames.size() : 0;
        // Without a picture in its channel the stage is switched off rather than drawing whatever
        // texture the stage held before.
        if (frameCount == 0)
        {
            device.setTextureStageState(stage, Gfx::TextureStageState::ColorOp, Gfx::TextureOp::Disable);
            device.setTextureStageState(stage, Gfx::TextureStageState::AlphaOp, Gfx::TextureOp::Disable);
            continue;
        }
        // frameBias shifts the playing frame and wraps it. For example, current frame 3 with bias
        // 2 and four frames gives frame 1.
        const std::size_t frame = (playing->getCurrentFrameIndex() + texture.frameBias.value_or(0)) % frameCount;
        playing->getTexture()->frames[frame].frame->bind(stage);
        // Address and filter states are written only for stages that bound a texture frame above.
        device.setSamplerState(stage, Gfx::SamplerState::AddressU, addressModes[texture.addressU]);
        device.setSamplerState(stage, Gfx::SamplerState::AddressV, addressModes[texture.addressV]);
        device.setSamplerState(stage, Gfx::SamplerState::MinFilter, filters[texture.minFilter]);
        device.setSamplerState(stage, Gfx::SamplerState::MagFilter, filters[texture.magFilter]);
        device.setSamplerState(stage, Gfx::SamplerState::MipFilter, mipFilters[texture.mipFilter]);
    }

    // Blending, depth test and depth write are written for every item; the blend factors only when
    // blending is on.
    if (alphaBlend)
    {
        device.setRenderState(Gfx::RenderState::AlphaBlendEnable, 1);
        device.setRenderState(Gfx::RenderState::SrcBlend, blendFactors[srcFactor]);
        device.setRenderState(Gfx::RenderState::DestBlend, blendFactors[destFactor]);
    }
    else
        device.setRenderState(Gfx::RenderState::AlphaBlendEnable, 0);

    if (zTest)
    {
        device.setRenderState(Gfx::RenderState::ZEnable, 1);
        // With the test on, fragments at equal or nearer depth pass.
        device.setRenderState(Gfx::RenderState::ZFunc, Gfx::Cmp::LessEqual);
    }
    else
        device.setRenderState(Gfx::RenderState::ZEnable, 0);
    device.setRenderState(Gfx::RenderState::ZWriteEnable, zWrite ? 1 : 0);
    // true culls counter-clockwise faces, and false turns culling off.
    if (culling)
        device.setRenderState(Gfx::RenderState::CullMode, *culling ? Gfx::Cull::CounterClockwise : Gfx::Cull::None);
}

void MaterialXmlDX::drawPass(int, const RenderItem& item)
{
    // The pass number is not used, since getPassCount answers 1. The item's renderable is expected
    // to be set here.
    item.renderable->drawItem(item.item);
}

void MaterialXmlDX::end(const View&)
{
    Gfx::Device& device = RenderSystemDX::instance().getDevice();
    // Disables only the stages listed in samplers. Where the file set a coordinate index, it is
    // reset to the stage's own number.
    for (const auto& entry : samplers)
    {
        device.setTextureStageState(entry.first, Gfx::TextureStageState::ColorOp, Gfx::TextureOp::Disable);
        device.setTextureStageState(entry.first, Gfx::TextureStageState::AlphaOp, Gfx::TextureOp::Disable);
        if (entry.second.texCoordIndex)
            device.setTextureStageState(entry.first, Gfx::TextureStageState::TexCoordIndex, entry.first);
    }
}
