#pragma once

#include "platform/gfx/GfxTypes.h"
#include "platform/gfx/VertexLayout.h"

#include <array>
#include <cstdint>
#include <memory>

namespace Gfx
{

class BaseTexture;
class CubeTexture;
class DeviceCore;
class GlContext;
class IndexBuffer;
class Surface;
class SwapChain;
class Texture;
class VertexBuffer;

// The drawing device: the fixed-function pipeline with render, texture-stage and sampler states,
// transforms, render targets, clears and draws, drawn through an OpenGL compatibility context.
//
// It behaves as the renderer expects of its device, where OpenGL differs:
// - pixel centres lie on integer coordinates (the projection is shifted by half a pixel), depth runs
//   from 0 to 1, and every colour surface holds its top row first, as textures do;
// - matrices are row-vector, row-major; world x view and projection x depth fix-up go to GL as they are;
// - culling starts on (counter-clockwise faces on screen are culled), lighting starts on and must be
//   switched off before drawing, clears ignore the depth-write mask;
// - a stage whose colour operation is DISABLE ends the stage cascade; a stage with an active colour
//   operation and a disabled alpha operation passes the current alpha on; a stage without a texture
//   samples opaque white;
// - a device cannot be lost on OpenGL: injectDeviceLoss simulates it, and reset fails while a
//   default-pool object is alive, so a forgotten release shows.
// Objects made by the device keep its context alive; the device itself may go first.
class Device
{
public:
    static constexpr unsigned stageCount = 8;

    // Makes the device on a context; `behaviour` takes the vertex-processing flags (both work alike).
    static Result create(std::shared_ptr<GlContext> context, std::uint32_t behaviour,
                         const PresentParameters& parameters, std::shared_ptr<Device>& device);

    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // Lost-device protocol.
    Result testCooperativeLevel();
    Result reset(const PresentParameters& parameters);
    // Test hook: the next `lostCalls` tests answer lost, then every test answers not-reset until a
    // reset succeeds.
    void injectDeviceLoss(unsigned lostCalls);
    // Default-pool objects alive now (swap chains, depth surfaces, render targets, dynamic buffers).
    int liveDefaultPoolObjects() const;

    // Resources.
    Result createAdditionalSwapChain(const PresentParameters& parameters, std::shared_ptr<SwapChain>& chain);
    Result getSwapChain(unsigned index, std::shared_ptr<SwapChain>& chain);
    Result getBackBuffer(unsigned chain, unsigned index, std::shared_ptr<Surface>& surface);
    Result present(PresentTarget* window = nullptr);
    Result createTexture(unsigned width, unsigned height, unsigned levels, std::uint32_t usage, Format::Type format,
                         Pool::Type pool, std::shared_ptr<Texture>& texture);
    Result createCubeTexture(unsigned edge, unsigned levels, std::uint32_t usage, Format::Type format,
                             Pool::Type pool, std::shared_ptr<CubeTexture>& texture);
    Result createDepthStencilSurface(unsigned width, unsigned height, Format::Type format, unsigned multiSample,
                                     unsigned multiSampleQuality, bool discard, std::shared_ptr<Surface>& surface);
    Result createOffscreenPlainSurface(unsigned width, unsigned height, Format::Type format, Pool::Type pool,
                                       std::shared_ptr<Surface>& surface);
    Result createVertexBuffer(unsigned length, std::uint32_t usage, std::uint32_t fvf, Pool::Type pool,
                              std::shared_ptr<VertexBuffer>& buffer);
    Result createIndexBuffer(unsigned length, std::uint32_t usage, Format::Type format, Pool::Type pool,
                             std::shared_ptr<IndexBuffer>& buffer);
    // Copies a colour render target into a system-memory surface of the same size (B, G, R, A bytes,
    // top row first).
    Result getRenderTargetData(const std::shared_ptr<Surface>& renderTarget, const std::shared_ptr<Surface>& destination);

    // Targets. Setting render target 0 also sets the viewport to the whole target.
    Result setRenderTarget(unsigned index, const std::shared_ptr<Surface>& surface);
    Result getRenderTarget(unsigned index, std::shared_ptr<Surface>& surface) const;
    Result setDepthStencilSurface(const std::shared_ptr<Surface>& surface);

    // Frame.
    Result beginScene();
    Result endScene();
    Result clear(std::uint32_t flags, Color color, float z, std::uint32_t stencil);

    // States.
    Result setTransform(TransformType::Type type, const float matrix[16]);
    Result getTransform(TransformType::Type type, float matrix[16]) const;
    Result setRenderState(RenderState::Type state, std::uint32_t value);
    Result getRenderState(RenderState::Type state, std::uint32_t& value) const;
    Result setTextureStageState(unsigned stage, TextureStageState::Type state, std::uint32_t value);
    Result getTextureStageState(unsigned stage, TextureStageState::Type state, std::uint32_t& value) const;
    Result setSamplerState(unsigned stage, SamplerState::Type state, std::uint32_t value);
    Result getSamplerState(unsigned stage, SamplerState::Type state, std::uint32_t& value) const;
    Result setTexture(unsigned stage, const std::shared_ptr<BaseTexture>& texture);
    Result getTexture(unsigned stage, std::shared_ptr<BaseTexture>& texture) const;

    // Geometry.
    Result setFvf(std::uint32_t fvf);
    Result setStreamSource(unsigned stream, const std::shared_ptr<VertexBuffer>& buffer, unsigned offset,
                           unsigned stride);
    Result setIndices(const std::shared_ptr<IndexBuffer>& buffer);
    Result drawPrimitive(PrimitiveType::Type type, unsigned startVertex, unsigned primitiveCount);
    Result drawIndexedPrimitive(PrimitiveType::Type type, int baseVertexIndex, unsigned minIndex,
                                unsigned vertexCount, unsigned startIndex, unsigned primitiveCount);

    // What the device has handed to the GL since it was made: measuring tools compare frames by it.
    struct DrawTally
    {
        std::uint64_t draws = 0;
        std::uint64_t primitives = 0;
    };
    const DrawTally& drawTally() const { return tally; }

private:
    struct GlObjects;

    explicit Device(std::shared_ptr<DeviceCore> core);
    Result initialise(const PresentParameters& parameters);
    void applyDefaultStates();
    bool bindTargets();
    void applyPipelineState();
    void applyStage(unsigned stage);
    // The GL's state may have changed outside the draws: the next draw sends every state again.
    void forgetAppliedState();
    Result draw(PrimitiveType::Type type, unsigned firstVertex, int baseVertex, unsigned primitiveCount,
                bool indexed, unsigned startIndex, unsigned vertexCount);

    std::shared_ptr<DeviceCore> core;
    std::unique_ptr<GlObjects> gl;
    std::shared_ptr<SwapChain> implicitChain;

    // Bindings.
    std::shared_ptr<Surface> renderTarget;
    std::shared_ptr<Surface> depthStencil;
    bool targetsDirty = true;
    std::array<std::shared_ptr<BaseTexture>, stageCount> textures;
    std::shared_ptr<VertexBuffer> stream;
    unsigned streamOffset = 0;
    unsigned streamStride = 0;
    std::shared_ptr<IndexBuffer> indices;
    DrawTally tally;
    std::uint32_t fvf = 0;       // 0: none set
    VertexLayout fvfLayout;      // the layout of fvf
    bool inScene = false;

    // States, indexed by the state's number.
    std::array<std::uint32_t, 256> renderStates{};
    std::array<std::array<std::uint32_t, 33>, stageCount> stageStates{};
    std::array<std::array<std::uint32_t, 14>, stageCount> samplerStates{};
    float world[16];
    float view[16];
    float projection[16];
    // The projection as GL takes it, made from `projection` for a target of the given size.
    float glProjection[16];
    float glProjectionMadeFrom[16];
    unsigned glProjectionWidth = 0;
    unsigned glProjectionHeight = 0;
};

} // namespace Gfx
