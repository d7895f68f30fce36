/*
 * Defines the device layer's shared vocabulary: result codes with succeeded/failed tests, formats,
 * pools, state selectors and flag sets as enums scoped in structs, flexible-vertex-format helpers,
 * and plain structs describing presentation, surfaces and locked memory. Flag enums are unnamed so
 * their values combine with | into std::uint32_t fields, while value enums carry a Type name for
 * fields that hold exactly one.
 */
#pragma once

#include <cstdint>

// Values, state selectors and result codes of the device layer. The numeric values are those of the
// Direct3D 9 interface the renderer was written against, so data and code that store them keep working.
namespace Gfx
{

using Result = std::int32_t;

constexpr Result resultOk = 0;
// Each failure code has its top bit set, so as a signed Result it is negative and failed() holds,
// while resultOk stays succeeded().
constexpr Result resultDeviceLost = static_cast<Result>(0x88760868u);
constexpr Result resultDeviceNotReset = static_cast<Result>(0x88760869u);
constexpr Result resultNotAvailable = static_cast<Result>(0x8876086Au);
constexpr Result resultInvalidCall = static_cast<Result>(0x8876086Cu);
constexpr Result resultOutOfVideoMemory = static_cast<Result>(0x8876017Cu);

// Only the sign matters: any non-negative value, not just resultOk, counts as success.
inline bool succeeded(Result r) { return r >= 0; }
inline bool failed(Result r) { return r < 0; }

// A 32-bit colour as 0xAARRGGBB; in memory its bytes are B, G, R, A.
using Color = std::uint32_t;

struct Format
{
    enum Type : std::uint32_t
    {
        Unknown = 0,
        A8R8G8B8 = 21,
        X8R8G8B8 = 22,
        A8 = 28,
        A8B8G8R8 = 32,
        L8 = 50,
        D16 = 80,
        Index16 = 101,
        Index32 = 102,
        R16F = 111,
        A16B16G16R16F = 113,
        R32F = 114,
        A32B32G32R32F = 116,
    };
};

struct Pool
{
    enum Type : std::uint32_t { Default = 0, Managed = 1, SystemMem = 2 };
};

struct Usage
{
    // Flags combine with |, so Dynamic | WriteOnly is 0x208; GpuBuffer tests Dynamic to choose
    // dynamic GL storage and to honour discarding locks.
    enum : std::uint32_t { RenderTarget = 0x1, DepthStencil = 0x2, WriteOnly = 0x8, Dynamic = 0x200 };
};

struct Lock
{
    enum : std::uint32_t { ReadOnly = 0x10, NoOverwrite = 0x1000, Discard = 0x2000 };
};

struct Clear
{
    enum : std::uint32_t { Target = 0x1, ZBuffer = 0x2, Stencil = 0x4 };
};

struct CubeFace
{
    // Numbered 0 to 5 in order, so a face is usable as an index into six per-face entries.
    enum Type : std::uint32_t { PositiveX = 0, NegativeX = 1, PositiveY = 2, NegativeY = 3, PositiveZ = 4, NegativeZ = 5 };
};

struct TransformType
{
    enum Type : std::uint32_t { View = 2, Projection = 3, World = 256 };
};

struct PrimitiveType
{
    enum Type : std::uint32_t
    {
        PointList = 1,
        LineList = 2,
        LineStrip = 3,
        TriangleList = 4,
        TriangleStrip = 5,
        TriangleFan = 6,
    };
};

struct RenderState
{
    enum Type : std::uint32_t
    {
        ZEnable = 7,
        ZWriteEnable = 14,
        SrcBlend = 19,
        DestBlend = 20,
        CullMode = 22,
        ZFunc = 23,
        AlphaBlendEnable = 27,
        TextureFactor = 60,
        Lighting = 137,
    };
};

struct Blend
{
    enum Type : std::uint32_t
    {
        Zero = 1,
        One = 2,
        SrcColor = 3,
        InvSrcColor = 4,
        SrcAlpha = 5,
        InvSrcAlpha = 6,
        DestAlpha = 7,
        InvDestAlpha = 8,
        DestColor = 9,
        InvDestColor = 10,
    };
};

struct Cmp
{
    enum Type : std::uint32_t
    {
        Never = 1,
        Less = 2,
        Equal = 3,
        LessEqual = 4,
        Greater = 5,
        NotEqual = 6,
        GreaterEqual = 7,
        Always = 8,
    };
};

struct Cull
{
    enum Type : std::uint32_t { None = 1, Clockwise = 2, CounterClockwise = 3 };
};

struct TextureStageState
{
    enum Type : std::uint32_t
    {
        ColorOp = 1,
        ColorArg1 = 2,
        ColorArg2 = 3,
        AlphaOp = 4,
        AlphaArg1 = 5,
        AlphaArg2 = 6,
        TexCoordIndex = 11,
        ColorArg0 = 26,
        AlphaArg0 = 27,
    };
};

struct TextureOp
{
    enum Type : std::uint32_t
    {
        Disable = 1,
        SelectArg1 = 2,
        SelectArg2 = 3,
        Modulate = 4,
        Add = 7,
        Subtract = 10,
        Lerp = 26,
    };
};

// Texture-stage arguments: a source in the low bits, optionally with the modifier flags.
struct TextureArg
{
    enum : std::uint32_t
    {
        Diffuse = 0,
        Current = 1,
        Texture = 2,
        TFactor = 3,
        // SelectMask keeps the source and drops the modifiers: Texture | Complement is 0x12, and
        // 0x12 & SelectMask gives Texture (2).
        SelectMask = 0xF,
        Complement = 0x10,
        AlphaReplicate = 0x20,
    };
};

struct SamplerState
{
    enum Type : std::uint32_t { AddressU = 1, AddressV = 2, AddressW = 3, MagFilter = 5, MinFilter = 6, MipFilter = 7 };
};

struct TextureAddress
{
    enum Type : std::uint32_t { Wrap = 1, Mirror = 2, Clamp = 3, Border = 4 };
};

struct TextureFilter
{
    enum Type : std::uint32_t { None = 0, Point = 1, Linear = 2 };
};

// Flexible vertex format bits: which elements a vertex holds, in this order in memory.
struct Fvf
{
    enum : std::uint32_t
    {
        // PositionMask covers every position variant below it, so (fvf & PositionMask) == XyzB2
        // tells which variant a format uses.
        PositionMask = 0x400E,
        Xyz = 0x002,
        XyzB1 = 0x006,
        XyzB2 = 0x008,
        XyzB3 = 0x00A,
        XyzB4 = 0x00C,
        Normal = 0x010,
        Diffuse = 0x040,
        Specular = 0x080,
        // Bits 8 to 11 hold the number of texture-coordinate sets; texCount writes the count there
        // and (fvf & TexCountMask) >> TexCountShift reads it back.
        TexCountMask = 0xF00,
        TexCountShift = 8,
        LastBetaUByte4 = 0x1000,
    };
    // Size code of texture-coordinate set i for c components (1 to 4).
    static constexpr std::uint32_t texCoordSize(unsigned set, unsigned components)
    {
        // Each set has a two-bit code starting at bit 16 + 2 * set. Two components give code 0;
        // three components in set 1 give 1 << 18, which is 0x40000. Any count other than 1, 2 or 3
        // gives code 2, the same as four.
        return (components == 1 ? 3u : components == 2 ? 0u : components == 3 ? 1u : 2u) << (16 + 2 * set);
    }
    // texCount(2) is 0x200; the mask has room for counts up to 15.
    static constexpr std::uint32_t texCount(unsigned sets) { return sets << TexCountShift; }
};

struct PresentInterval
{
    enum : std::uint32_t { Default = 0, One = 1, Immediate = 0x80000000u };
};

struct SwapEffect
{
    enum Type : std::uint32_t { Discard = 1 };
};

struct CreateFlags
{
    enum : std::uint32_t { SoftwareVertexProcessing = 0x20, HardwareVertexProcessing = 0x40 };
};

class PresentTarget;

// The defaults describe an empty offscreen request: zero sizes and counts, unknown formats, the
// Discard swap effect and no window.
struct PresentParameters
{
    unsigned backBufferWidth = 0;
    unsigned backBufferHeight = 0;
    Format::Type backBufferFormat = Format::Unknown;
    unsigned backBufferCount = 0;
    unsigned multiSampleType = 0;
    unsigned multiSampleQuality = 0;
    SwapEffect::Type swapEffect = SwapEffect::Discard;
    // Where Present shows the frame; null keeps it offscreen (headless).
    PresentTarget* deviceWindow = nullptr;
    bool windowed = false;
    bool enableAutoDepthStencil = false;
    Format::Type autoDepthStencilFormat = Format::Unknown;
    std::uint32_t flags = 0;
    unsigned fullScreenRefreshRateInHz = 0;
    std::uint32_t presentationInterval = PresentInterval::Default;
};

struct SurfaceDesc
{
    Format::Type format = Format::Unknown;
    std::uint32_t usage = 0;
    Pool::Type pool = Pool::Default;
    unsigned width = 0;
    unsigned height = 0;
};

struct LockedRect
{
    int pitch = 0;
    void* bits = nullptr;
};

} // namespace Gfx
