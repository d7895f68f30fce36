/*
 * Implements the device on a GL context that its DeviceCore makes current. create checks the
 * context, the back-buffer size and the GL version, then initialise makes the device's own GL
 * objects and the implicit swap chain. The state and binding setters only check indices and store
 * values in the device's arrays. The GL is touched during creation, in getRenderTargetData, in
 * bindTargets and in clear. The record of what was last sent to the GL lives in gl->applied;
 * forgetAppliedState and the core's touch count invalidate it, so the next bind sends everything
 * again.
 */
#include "platform/gfx/Device.h"

#include "platform/gfx/CubeTexture.h"
#include "platform/gfx/DeviceCore.h"
#include "platform/gfx/DeviceGlObjects.h"
#include "platform/gfx/GlApi.h"
#include "platform/gfx/GlContext.h"
#include "platform/gfx/IndexBuffer.h"
#include "platform/gfx/PixelFormat.h"
#include "platform/gfx/Surface.h"
#include "platform/gfx/SwapChain.h"
#include "platform/gfx/Texture.h"
#include "platform/gfx/VertexBuffer.h"
#include "platform/gfx/VertexLayout.h"

#include <cstdio>
#include <cstring>

namespace Gfx
{

namespace
{

// Row-major 4x4 identity; applyDefaultStates copies it into world, view and projection.
const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Stages run 0 to stageCount - 1 (0 to 7) and index textures, stageStates and samplerStates, so
// every stage-indexed access is checked here first.
bool validStage(unsigned stage)
{
    return stage < Device::stageCount;
}

// Only a zero width or height is rejected here; any other size problem shows up as an invalid
// SwapChain.
bool swapChainSizeValid(const PresentParameters& parameters)
{
    return parameters.backBufferWidth > 0 && parameters.backBufferHeight > 0;
}

} // namespace

// The out pointer is cleared first so every failure leaves `device` empty; the behaviour flags are
// not read.
Result Device::create(std::shared_ptr<GlContext> context, std::uint32_t, const PresentParameters& parameters,
                      std::shared_ptr<Device>& device)
{
    device.reset();
    if (!context || !swapChainSizeValid(parameters))
        return resultInvalidCall;
    auto core = std::make_shared<DeviceCore>(std::move(context));
    // The context must be current before glGetString, which reads the current context.
    if (!core->bind())
        return resultNotAvailable;
    // Framebuffer objects, sampler objects and fences are needed (all in Mesa's compatibility profile).
    int major = 0, minor = 0;
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // The version string is read as major.minor, so "4.6 ..." gives 46 and passes, "3.2" gives 32
    // and fails, and a string without two leading numbers fails too.
    if (!version || std::sscanf(version, "%d.%d", &major, &minor) != 2 || major * 10 + minor < 33)
        return resultNotAvailable;
    std::shared_ptr<Device> made(new Device(core));
    // On failure `made` is dropped here, and its destructor deletes whatever GL objects initialise
    // managed to make.
    const Result result = made->initialise(parameters);
    if (failed(result))
        return result;
    device = std::move(made);
    return resultOk;
}

Device::Device(std::shared_ptr<DeviceCore> core) : core(std::move(core)), gl(new GlObjects)
{
}

Result Device::initialise(const PresentParameters& parameters)
{
    // The draw framebuffer carries the render targets in bindTargets; the read framebuffer is used
    // only by getRenderTargetData. One sampler object is made per stage.
    glGenFramebuffers(1, &gl->drawFramebuffer);
    glGenFramebuffers(1, &gl->readFramebuffer);
    glGenSamplers(stageCount, gl->samplers);
    // A 1x1 opaque white texture for stages without a texture. GL_TEXTURE_MAX_LEVEL 0 makes the
    // single level a complete texture even under a mipmapping minification filter.
    glGenTextures(1, &gl->whiteTexture);
    glBindTexture(GL_TEXTURE_2D, gl->whiteTexture);
    const std::uint32_t white = 0xFFFFFFFFu;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_BGRA, GL_UNSIGNED_BYTE, &white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_DITHER);
    glDisable(GL_LIGHTING);

    // The chain comes after the GL objects, and applyDefaultStates comes after the chain because
    // it takes the chain's back buffer as render target.
    implicitChain = std::make_shared<SwapChain>(core, parameters);
    if (!implicitChain->valid())
        return resultNotAvailable;
    applyDefaultStates();
    return resultOk;
}

Device::~Device()
{
    // Bound objects go first; they may be the last owners of GL objects.
    textures = {};
    stream.reset();
    indices.reset();
    renderTarget.reset();
    depthStencil.reset();
    implicitChain.reset();
    // The GL objects are deleted only when the context can be made current; otherwise they are
    // left to the context.
    if (core->bind())
    {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &gl->drawFramebuffer);
        glDeleteFramebuffers(1, &gl->readFramebuffer);
        glDeleteSamplers(stageCount, gl->samplers);
        glDeleteTextures(1, &gl->whiteTexture);
    }
}

// Resets every binding and state to the starting values the header describes. reset also calls it
// before and after making a new chain.
void Device::applyDefaultStates()
{
    renderStates.fill(0);
    renderStates[RenderState::ZEnable] = 0; // no automatic depth buffer
    renderStates[RenderState::ZWriteEnable] = 1;
    renderStates[RenderState::SrcBlend] = Blend::One;
    renderStates[RenderState::DestBlend] = Blend::Zero;
    renderStates[RenderState::CullMode] = Cull::CounterClockwise;
    renderStates[RenderState::ZFunc] = Cmp::LessEqual;
    renderStates[RenderState::AlphaBlendEnable] = 0;
    renderStates[RenderState::TextureFactor] = 0xFFFFFFFFu;
    renderStates[RenderState::Lighting] = 1;
    for (unsigned s = 0; s < stageCount; ++s)
    {
        auto& stage = stageStates[s];
        stage.fill(0);
        // Stage 0 multiplies the texture by the current colour and takes alpha from the texture;
        // every later stage is disabled, so the cascade ends after stage 0.
        stage[TextureStageState::ColorOp] = s == 0 ? TextureOp::Modulate : TextureOp::Disable;
        stage[TextureStageState::ColorArg1] = TextureArg::Texture;
        stage[TextureStageState::ColorArg2] = TextureArg::Current;
        stage[TextureStageState::AlphaOp] = s == 0 ? TextureOp::SelectArg1 : TextureOp::Disable;
        stage[TextureStageState::AlphaArg1] = TextureArg::Texture;
        stage[TextureStageState::AlphaArg2] = TextureArg::Current;
        // Each stage reads the coordinate set of its own number, for example stage 3 reads set 3.
        stage[TextureStageState::TexCoordIndex] = s;
        stage[TextureStageState::ColorArg0] = TextureArg::Current;
        stage[TextureStageState::AlphaArg0] = TextureArg::Current;
        auto& sampler = samplerStates[s];
        sampler.fill(0);
        sampler[SamplerState::AddressU] = TextureAddress::Wrap;
        sampler[SamplerState::AddressV] = TextureAddress::Wrap;
        sampler[SamplerState::AddressW] = TextureAddress::Wrap;
        sampler[SamplerState::MagFilter] = TextureFilter::Point;
        sampler[SamplerState::MinFilter] = TextureFilter::Point;
        sampler[SamplerState::MipFilter] = TextureFilter::None;
    }
    // sizeof world is the size of all 16 floats, so the whole matrix is copied.
    std::memcpy(world, identity, sizeof world);
    std::memcpy(view, identity, sizeof view);
    std::memcpy(projection, identity, sizeof projection);
    textures = {};
    stream.reset();
    streamOffset = streamStride = 0;
    indices.reset();
    fvf = 0;
    inScene = false;
    depthStencil.reset();
    // With no chain, as in the middle of reset, the render target is null and bindTargets fails
    // until a new chain exists.
    renderTarget = implicitChain ? implicitChain->backBuffer() : nullptr;
    // Forces the next bindTargets to attach the targets again, not just rebind the framebuffer.
    targetsDirty = true;
    forgetAppliedState();
}

void Device::forgetAppliedState()
{
    // Only the valid flag is cleared; the record's other fields stay until the next bindTargets
    // overwrites them.
    if (gl)
        gl->applied.valid = false;
}

// ---- lost-device protocol ----

Result Device::testCooperativeLevel()
{
    // Counts down the injected loss. After injectDeviceLoss(2), two calls answer lost and every
    // later call answers not-reset until a reset succeeds.
    if (core->lostCallsLeft > 0)
    {
        --core->lostCallsLeft;
        return resultDeviceLost;
    }
    return core->needsReset ? resultDeviceNotReset : resultOk;
}

void Device::injectDeviceLoss(unsigned lostCalls)
{
    core->lostCallsLeft = lostCalls;
    core->needsReset = true;
}

int Device::liveDefaultPoolObjects() const
{
    return core->liveDefaultPoolObjects();
}

Result Device::reset(const PresentParameters& parameters)
{
    // While loss calls remain, reset fails without changing any state.
    if (core->lostCallsLeft > 0)
        return resultDeviceLost;
    // The device's own references (bindings, its swap chain) do not keep a reset from working;
    // any other default-pool object alive does, as the renderer must release those first.
    implicitChain.reset();
    applyDefaultStates();
    core->needsReset = true;
    if (core->liveDefaultPoolObjects() > 0 || !swapChainSizeValid(parameters))
        return resultInvalidCall;
    // The context is made current before the new chain makes its GL objects.
    core->bind();
    auto chain = std::make_shared<SwapChain>(core, parameters);
    if (!chain->valid())
        return resultNotAvailable;
    implicitChain = std::move(chain);
    // Run again so the render target becomes the new chain's back buffer.
    applyDefaultStates();
    core->needsReset = false;
    return resultOk;
}

// ---- resources ----

Result Device::createAdditionalSwapChain(const PresentParameters& parameters, std::shared_ptr<SwapChain>& chain)
{
    chain.reset();
    if (!swapChainSizeValid(parameters))
        return resultInvalidCall;
    core->bind();
    auto made = std::make_shared<SwapChain>(core, parameters);
    if (!made->valid())
        return resultNotAvailable;
    chain = std::move(made);
    return resultOk;
}

Result Device::getSwapChain(unsigned index, std::shared_ptr<SwapChain>& chain)
{
    chain.reset();
    // Only chain 0, the implicit chain, is reachable here; additional chains exist only through
    // the pointer createAdditionalSwapChain handed out.
    if (index != 0 || !implicitChain)
        return resultInvalidCall;
    chain = implicitChain;
    return resultOk;
}

Result Device::getBackBuffer(unsigned chainIndex, unsigned index, std::shared_ptr<Surface>& surface)
{
    surface.reset();
    if (chainIndex != 0 || !implicitChain)
        return resultInvalidCall;
    return implicitChain->getBackBuffer(index, surface);
}

Result Device::present(PresentTarget* window)
{
    if (!implicitChain)
        return core->lostOrNotReset() ? resultDeviceLost : resultInvalidCall;
    return implicitChain->present(window);
}

Result Device::createTexture(unsigned width, unsigned height, unsigned levels, std::uint32_t usage,
                             Format::Type format, Pool::Type pool, std::shared_ptr<Texture>& texture)
{
    texture.reset();
    PixelFormat pixel;
    // System-memory textures are refused, render-target textures must be in the default pool, and
    // no more levels than the full chain for the size are allowed.
    if (width == 0 || height == 0 || !PixelFormat::describe(format, pixel) || pool == Pool::SystemMem ||
        ((usage & Usage::RenderTarget) && pool != Pool::Default) || levels > fullMipChainLength(width, height))
        return resultInvalidCall;
    core->bind();
    auto made = std::make_shared<Texture>(core, width, height, levels, usage, format, pool);
    // The texture is handed out only when create succeeds; its result is returned either way.
    const Result result = made->create();
    if (succeeded(result))
        texture = std::move(made);
    return result;
}

Result Device::createCubeTexture(unsigned edge, unsigned levels, std::uint32_t usage, Format::Type format,
                                 Pool::Type pool, std::shared_ptr<CubeTexture>& texture)
{
    texture.reset();
    PixelFormat pixel;
    if (edge == 0 || !PixelFormat::describe(format, pixel) || pool == Pool::SystemMem ||
        ((usage & Usage::RenderTarget) && pool != Pool::Default) || levels > fullMipChainLength(edge, edge))
        return resultInvalidCall;
    core->bind();
    auto made = std::make_shared<CubeTexture>(core, edge, levels, usage, format, pool);
    const Result result = made->create();
    if (succeeded(result))
        texture = std::move(made);
    return result;
}

Result Device::createDepthStencilSurface(unsigned width, unsigned height, Format::Type format, unsigned, unsigned,
                                         bool, std::shared_ptr<Surface>& surface)
{
    surface.reset();
    if (width == 0 || height == 0)
        return resultInvalidCall;
    // D16 is the only depth format; other formats answer not-available rather than invalid.
    if (format != Format::D16)
        return resultNotAvailable;
    core->bind();
    auto made = std::make_shared<Surface>(core, Surface::Kind::DepthBuffer, width, height, format, Pool::Default);
    // A surface that did not get its GL object is reported as out of video memory.
    if (!made->valid())
        return resultOutOfVideoMemory;
    surface = std::move(made);
    return resultOk;
}

Result Device::createOffscreenPlainSurface(unsigned width, unsigned height, Format::Type format, Pool::Type pool,
                                           std::shared_ptr<Surface>& surface)
{
    surface.reset();
    PixelFormat pixel;
    if (width == 0 || height == 0 || pool != Pool::SystemMem || !PixelFormat::describe(format, pixel))
        return resultInvalidCall;
    // System-memory surfaces are made with no bind and no validity check.
    surface = std::make_shared<Surface>(core, Surface::Kind::SystemMemory, width, height, format, pool);
    return resultOk;
}

Result Device::createVertexBuffer(unsigned length, std::uint32_t usage, std::uint32_t vertexFormat, Pool::Type pool,
                                  std::shared_ptr<VertexBuffer>& buffer)
{
    buffer.reset();
    VertexLayout layout;
    // Dynamic buffers may not be managed. A zero vertex format is accepted without a layout; a
    // nonzero one must give a layout.
    if (length == 0 || pool == Pool::SystemMem || ((usage & Usage::Dynamic) && pool == Pool::Managed) ||
        (vertexFormat != 0 && !VertexLayout::fromFvf(vertexFormat, layout)))
        return resultInvalidCall;
    auto made = std::make_shared<VertexBuffer>(core, length, usage, vertexFormat, pool);
    const Result result = made->create();
    if (succeeded(result))
        buffer = std::move(made);
    return result;
}

Result Device::createIndexBuffer(unsigned length, std::uint32_t usage, Format::Type format, Pool::Type pool,
                                 std::shared_ptr<IndexBuffer>& buffer)
{
    buffer.reset();
    if (length == 0 || pool == Pool::SystemMem || ((usage & Usage::Dynamic) && pool == Pool::Managed) ||
        (format != Format::Index16 && format != Format::Index32))
        return resultInvalidCall;
    auto made = std::make_shared<IndexBuffer>(core, length, usage, format, pool);
    const Result result = made->create();
    if (succeeded(result))
        buffer = std::move(made);
    return result;
}

Result Device::getRenderTargetData(const std::shared_ptr<Surface>& source, const std::shared_ptr<Surface>& destination)
{
    // Only a colour target can be read, only into a system-memory surface of exactly the same
    // width and height.
    if (!source || !destination || !source->isColorTarget() ||
        destination->kind() != Surface::Kind::SystemMemory || source->width() != destination->width() ||
        source->height() != destination->height())
        return resultInvalidCall;
    SurfaceDesc desc;
    destination->getDesc(desc);
    // Only these two formats, because the read below writes 4 bytes per pixel in B, G, R, A order.
    if (desc.format != Format::A8R8G8B8 && desc.format != Format::X8R8G8B8)
        return resultInvalidCall;
    // A lost or not-reset device answers lost before any GL call.
    if (core->lostOrNotReset())
        return resultDeviceLost;
    core->bind();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, gl->readFramebuffer);
    source->attachTo(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Alignment 1 and row length 0 make the rows tightly packed at width * 4 bytes, matching the
    // destination's memory.
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    // Surfaces hold their top row first, GL's row 0, so the rows come out in memory order.
    glReadPixels(0, 0, static_cast<GLsizei>(source->width()), static_cast<GLsizei>(source->height()), GL_BGRA,
                 GL_UNSIGNED_BYTE, destination->systemMemory().data());
    // Attaching renderbuffer 0 clears the colour attachment whatever kind of object attachTo put
    // there, so the read framebuffer keeps no reference to the source.
    glFramebufferRenderbuffer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // The framebuffer bindings changed, so the next draw must rebind.
    forgetAppliedState();
    // Any pending GL error, not only one raised by this read, makes the call answer invalid.
    return glGetError() == GL_NO_ERROR ? resultOk : resultInvalidCall;
}

// ---- targets and frame ----

Result Device::setRenderTarget(unsigned index, const std::shared_ptr<Surface>& surface)
{
    // A null surface is refused, so render target 0 can be replaced but never unset.
    if (index != 0 || !surface || !surface->isColorTarget())
        return resultInvalidCall;
    renderTarget = surface;
    targetsDirty = true;
    return resultOk;
}

Result Device::getRenderTarget(unsigned index, std::shared_ptr<Surface>& surface) const
{
    surface.reset();
    if (index != 0 || !renderTarget)
        return resultInvalidCall;
    surface = renderTarget;
    return resultOk;
}

Result Device::setDepthStencilSurface(const std::shared_ptr<Surface>& surface)
{
    // A null surface is allowed and detaches depth at the next bindTargets.
    if (surface && !surface->isDepthTarget())
        return resultInvalidCall;
    depthStencil = surface;
    targetsDirty = true;
    return resultOk;
}

bool Device::bindTargets()
{
    if (!renderTarget || !core->bind())
        return false;
    AppliedGlState& applied = gl->applied;
    // When the core's touch count has moved since the last bind, other GL work happened on the
    // context, so the cache is dropped.
    if (applied.coreTouches != core->glStateTouches())
    {
        applied.valid = false;
        applied.coreTouches = core->glStateTouches();
    }
    // Fast path: the framebuffer is still bound as last time, so the saved completeness is the
    // answer.
    if (applied.valid && applied.targetsBound && !targetsDirty)
        return applied.targetsComplete;
    glBindFramebuffer(GL_FRAMEBUFFER, gl->drawFramebuffer);
    if (targetsDirty)
    {
        renderTarget->attachTo(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0);
        if (depthStencil)
            depthStencil->attachTo(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT);
        else
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
        glDrawBuffer(GL_COLOR_ATTACHMENT0);
        targetsDirty = false;
    }
    // The viewport is set on every full bind and always covers the whole render target, which is
    // how setting a render target also sets the viewport.
    glViewport(0, 0, static_cast<GLsizei>(renderTarget->width()), static_cast<GLsizei>(renderTarget->height()));
    applied.targetsBound = true;
    // The completeness is saved so the fast path can answer without querying the GL.
    applied.targetsComplete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    return applied.targetsComplete;
}

Result Device::beginScene()
{
    // Scenes do not nest; a second beginScene before endScene fails.
    if (inScene)
        return resultInvalidCall;
    inScene = true;
    // Presents and other windows' frames came between the scenes.
    forgetAppliedState();
    return resultOk;
}

Result Device::endScene()
{
    if (!inScene)
        return resultInvalidCall;
    inScene = false;
    return resultOk;
}

Result Device::clear(std::uint32_t flags, Color color, float z, std::uint32_t)
{
    // A clear on a lost or not-reset device succeeds and does nothing.
    if (core->lostOrNotReset())
        return resultOk;
    // A depth clear needs a depth surface; this is checked before any binding.
    if ((flags & Clear::ZBuffer) && !depthStencil)
        return resultInvalidCall;
    if (!bindTargets())
        return resultInvalidCall;
    GLbitfield mask = 0;
    if (flags & Clear::Target)
        mask |= GL_COLOR_BUFFER_BIT;
    if (flags & Clear::ZBuffer)
        mask |= GL_DEPTH_BUFFER_BIT;
    // Flags with neither bit set succeed after the targets are bound, without clearing.
    if (!mask)
        return resultOk;
    // A clear writes everything, whatever the write masks the last draw left.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    // The colour is A8R8G8B8. For example, 0x80FF4000 gives red 1.0, green 0x40/255 ≈ 0.25, blue 0
    // and alpha 0x80/255 ≈ 0.5.
    glClearColor(((color >> 16) & 0xFF) / 255.0f, ((color >> 8) & 0xFF) / 255.0f, (color & 0xFF) / 255.0f,
                 ((color >> 24) & 0xFF) / 255.0f);
    glClearDepth(z);
    glClear(mask);
    // The clear set its own write masks.
    forgetAppliedState();
    return resultOk;
}

// ---- states ----

Result Device::setTransform(TransformType::Type type, const float matrix[16])
{
    // Only world, view and projection are kept; any other type is refused.
    float* target = type == TransformType::World ? world
                    : type == TransformType::View ? view
                    : type == TransformType::Projection ? projection
                                                         : nullptr;
    if (!target || !matrix)
        return resultInvalidCall;
    std::memcpy(target, matrix, 16 * sizeof(float));
    return resultOk;
}

Result Device::getTransform(TransformType::Type type, float matrix[16]) const
{
    const float* source = type == TransformType::World ? world
                          : type == TransformType::View ? view
                          : type == TransformType::Projection ? projection
                                                               : nullptr;
    if (!source || !matrix)
        return resultInvalidCall;
    std::memcpy(matrix, source, 16 * sizeof(float));
    return resultOk;
}

Result Device::setRenderState(RenderState::Type state, std::uint32_t value)
{
    // The state number must fit the 256-entry array; the value itself is stored unchecked.
    if (state >= renderStates.size())
        return resultInvalidCall;
    renderStates[state] = value;
    return resultOk;
}

Result Device::getRenderState(RenderState::Type state, std::uint32_t& value) const
{
    if (state >= renderStates.size())
        return resultInvalidCall;
    value = renderStates[state];
    return resultOk;
}

Result Device::setTextureStageState(unsigned stage, TextureStageState::Type state, std::uint32_t value)
{
    if (!validStage(stage) || state >= stageStates[stage].size())
        return resultInvalidCall;
    stageStates[stage][state] = value;
    return resultOk;
}

Result Device::getTextureStageState(unsigned stage, TextureStageState::Type state, std::uint32_t& value) const
{
    if (!validStage(stage) || state >= stageStates[stage].size())
        return resultInvalidCall;
    value = stageStates[stage][state];
    return resultOk;
}

Result Device::setSamplerState(unsigned stage, SamplerState::Type state, std::uint32_t value)
{
    if (!validStage(stage) || state >= samplerStates[stage].size())
        return resultInvalidCall;
    samplerStates[stage][state] = value;
    return resultOk;
}

Result Device::getSamplerState(unsigned stage, SamplerState::Type state, std::uint32_t& value) const
{
    if (!validStage(stage) || state >= samplerStates[stage].size())
        return resultInvalidCall;
    value = samplerStates[stage][state];
    return resultOk;
}

Result Device::setTexture(unsigned stage, const std::shared_ptr<BaseTexture>& texture)
{
    if (!validStage(stage))
        return resultInvalidCall;
    textures[stage] = texture;
    return resultOk;
}

Result Device::getTexture(unsigned stage, std::shared_ptr<BaseTexture>& texture) const
{
    texture.reset();
    if (!validStage(stage))
        return resultInvalidCall;
    texture = textures[stage];
    return resultOk;
}

Result Device::setFvf(std::uint32_t vertexFormat)
{
    // Repeating the same nonzero format is a no-op; zero is always passed to fromFvf.
    if (vertexFormat == fvf && fvf != 0)
        return resultOk;
    VertexLayout layout;
    if (!VertexLayout::fromFvf(vertexFormat, layout))
        return resultInvalidCall;
    // The format and its layout change only together and only on success, so a refused format
    // leaves the previous pair in place.
    fvf = vertexFormat;
    fvfLayout = layout;
    return resultOk;
}

Result Device::setStreamSource(unsigned index, const std::shared_ptr<VertexBuffer>& buffer, unsigned offset,
                               unsigned stride)
{
    if (index != 0)
        return resultInvalidCall;
    stream = buffer;
    // Offset and stride are kept only with a buffer; unbinding zeroes them.
    streamOffset = buffer ? offset : 0;
    streamStride = buffer ? stride : 0;
    return resultOk;
}

Result Device::setIndices(const std::shared_ptr<IndexBuffer>& buffer)
{
    // A null buffer is accepted and unbinds the indices.
    indices = buffer;
    return resultOk;
}

} // namespace Gfx
