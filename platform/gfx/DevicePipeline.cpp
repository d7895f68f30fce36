// The draw half of Device: turning the fixed-function states into OpenGL state at each draw.
#include "platform/gfx/Device.h"

#include "platform/gfx/BaseTexture.h"
#include "platform/gfx/DeviceCore.h"
#include "platform/gfx/DeviceGlObjects.h"
#include "platform/gfx/GlApi.h"
#include "platform/gfx/IndexBuffer.h"
#include "platform/gfx/Surface.h"
#include "platform/gfx/VertexBuffer.h"
#include "platform/gfx/VertexLayout.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace Gfx
{

namespace
{

// Multiplies two row-major 4x4 matrices, out = a * b with out[r][c] the sum over k of a[r][k] *
// b[k][c], so with row vectors a acts first. out is written while a and b are still being read, so
// it must be a separate array; glLoadMatrixf reads sixteen floats column by column, which takes
// such a row-major, row-vector matrix as it is.
void multiply(const float a[16], const float b[16], float out[16])
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
        {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a[r * 4 + k] * b[k * 4 + c];
            out[r * 4 + c] = sum;
        }
}

// Any value not listed falls back to GL_ONE.
GLenum blendFactor(std::uint32_t blend)
{
    switch (blend)
    {
    case Blend::Zero: return GL_ZERO;
    case Blend::SrcColor: return GL_SRC_COLOR;
    case Blend::InvSrcColor: return GL_ONE_MINUS_SRC_COLOR;
    case Blend::SrcAlpha: return GL_SRC_ALPHA;
    case Blend::InvSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    case Blend::DestAlpha: return GL_DST_ALPHA;
    case Blend::InvDestAlpha: return GL_ONE_MINUS_DST_ALPHA;
    case Blend::DestColor: return GL_DST_COLOR;
    case Blend::InvDestColor: return GL_ONE_MINUS_DST_COLOR;
    default: return GL_ONE;
    }
}

// Any value not listed falls back to GL_LEQUAL.
GLenum compareFunction(std::uint32_t cmp)
{
    switch (cmp)
    {
    case Cmp::Never: return GL_NEVER;
    case Cmp::Less: return GL_LESS;
    case Cmp::Equal: return GL_EQUAL;
    case Cmp::Greater: return GL_GREATER;
    case Cmp::NotEqual: return GL_NOTEQUAL;
    case Cmp::GreaterEqual: return GL_GEQUAL;
    case Cmp::Always: return GL_ALWAYS;
    default: return GL_LEQUAL;
    }
}

// Any value not listed falls back to GL_REPEAT.
GLint addressMode(std::uint32_t address)
{
    switch (address)
    {
    case TextureAddress::Mirror: return GL_MIRRORED_REPEAT;
    case TextureAddress::Clamp: return GL_CLAMP_TO_EDGE;
    case TextureAddress::Border: return GL_CLAMP_TO_BORDER;
    default: return GL_REPEAT;
    }
}

// The mip filter picks how levels are chosen and the min filter how texels are filtered within
// one: min Linear with mip Point gives GL_LINEAR_MIPMAP_NEAREST. A mip filter that is neither
// Point nor Linear turns mipmapping off, and a min filter other than Linear counts as nearest.
GLint minificationFilter(std::uint32_t min, std::uint32_t mip)
{
    const bool linear = min == TextureFilter::Linear;
    if (mip == TextureFilter::Point)
        return linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    if (mip == TextureFilter::Linear)
        return linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
    return linear ? GL_LINEAR : GL_NEAREST;
}

// Only the bits under SelectMask choose the source, so the Complement and AlphaReplicate modifiers
// never change it.
GLenum argumentSource(std::uint32_t argument)
{
    switch (argument & TextureArg::SelectMask)
    {
    case TextureArg::Diffuse: return GL_PRIMARY_COLOR;
    case TextureArg::Texture: return GL_TEXTURE;
    case TextureArg::TFactor: return GL_CONSTANT;
    default: return GL_PREVIOUS; // the current colour, and the sources the renderer never uses
    }
}

// An alpha combiner always reads the argument's alpha, and AlphaReplicate makes a colour combiner
// read it too; Complement turns either operand into its one-minus form.
GLenum argumentOperand(std::uint32_t argument, bool alpha)
{
    const bool complement = (argument & TextureArg::Complement) != 0;
    if (alpha || (argument & TextureArg::AlphaReplicate))
        return complement ? GL_ONE_MINUS_SRC_ALPHA : GL_SRC_ALPHA;
    return complement ? GL_ONE_MINUS_SRC_COLOR : GL_SRC_COLOR;
}

// One combiner (colour or alpha) of the bound texture unit. Arguments 1 and 2 are the operands of
// the two-argument operations; LERP weighs them by argument 0: a0 * a1 + (1 - a0) * a2, which is GL's
// INTERPOLATE with the weight as its third source.
void setCombiner(bool alpha, std::uint32_t op, std::uint32_t arg0, std::uint32_t arg1, std::uint32_t arg2)
{
    // Slot i of these arrays names GL's source i and operand i, for the colour or the alpha
    // combiner as asked.
    const GLenum sources[3] = {alpha ? GLenum(GL_SRC0_ALPHA) : GLenum(GL_SRC0_RGB),
                               alpha ? GLenum(GL_SRC1_ALPHA) : GLenum(GL_SRC1_RGB),
                               alpha ? GLenum(GL_SRC2_ALPHA) : GLenum(GL_SRC2_RGB)};
    const GLenum operands[3] = {alpha ? GLenum(GL_OPERAND0_ALPHA) : GLenum(GL_OPERAND0_RGB),
                                alpha ? GLenum(GL_OPERAND1_ALPHA) : GLenum(GL_OPERAND1_RGB),
                                alpha ? GLenum(GL_OPERAND2_ALPHA) : GLenum(GL_OPERAND2_RGB)};
    // Sets both the source and the operand of one slot from a single argument value.
    auto setArgument = [&](int slot, std::uint32_t argument) {
        glTexEnvi(GL_TEXTURE_ENV, sources[slot], static_cast<GLint>(argumentSource(argument)));
        glTexEnvi(GL_TEXTURE_ENV, operands[slot], static_cast<GLint>(argumentOperand(argument, alpha)));
    };
    GLenum function = GL_MODULATE;
    switch (op)
    {
    case TextureOp::Disable: // alpha only: the current alpha passes on
        function = GL_REPLACE;
        setArgument(0, TextureArg::Current);
        break;
    case TextureOp::SelectArg1:
        function = GL_REPLACE;
        setArgument(0, arg1);
        break;
    case TextureOp::SelectArg2:
        function = GL_REPLACE;
        setArgument(0, arg2);
        break;
    case TextureOp::Add:
        function = GL_ADD;
        setArgument(0, arg1);
        setArgument(1, arg2);
        break;
    case TextureOp::Subtract:
        function = GL_SUBTRACT;
        setArgument(0, arg1);
        setArgument(1, arg2);
        break;
    case TextureOp::Lerp:
        function = GL_INTERPOLATE;
        setArgument(0, arg1);
        setArgument(1, arg2);
        // The weight goes in slot 2 because GL's INTERPOLATE weighs its first source by its third.
        setArgument(2, arg0);
        break;
    default: // MODULATE, and the operations the renderer never uses
        function = GL_MODULATE;
        setArgument(0, arg1);
        setArgument(1, arg2);
        break;
    }
    glTexEnvi(GL_TEXTURE_ENV, alpha ? GL_COMBINE_ALPHA : GL_COMBINE_RGB, static_cast<GLint>(function));
    // The scale is texture-environment state of the unit and persists, so it is set back to 1
    // every time the combiner is sent.
    glTexEnvi(GL_TEXTURE_ENV, alpha ? GL_ALPHA_SCALE : GL_RGB_SCALE, 1);
}

// The GL primitive mode and the number of vertices, or indices, a draw hands to the GL.
struct DrawShape
{
    GLenum mode;
    unsigned count;
};

bool drawShape(PrimitiveType::Type type, unsigned primitives, DrawShape& shape)
{
    switch (type)
    {
    case PrimitiveType::PointList: shape = {GL_POINTS, primitives}; return true;
    case PrimitiveType::LineList: shape = {GL_LINES, primitives * 2}; return true;
    case PrimitiveType::LineStrip: shape = {GL_LINE_STRIP, primitives + 1}; return true;
    case PrimitiveType::TriangleList: shape = {GL_TRIANGLES, primitives * 3}; return true;
    case PrimitiveType::TriangleStrip: shape = {GL_TRIANGLE_STRIP, primitives + 2}; return true;
    case PrimitiveType::TriangleFan: shape = {GL_TRIANGLE_FAN, primitives + 2}; return true;
    default: return false;
    }
}

// Skips glMatrixMode when the cached mode already matches; applyPipelineState sets the cache to 0
// when it is invalid, so the first call after that always sends the mode.
void setMatrixMode(AppliedGlState& applied, GLenum mode)
{
    if (applied.matrixMode != mode)
        glMatrixMode(mode);
    applied.matrixMode = mode;
}

// ~0u, the value the cache holds when unknown, matches no real unit, so the first call after a
// reset always sends glActiveTexture.
void setActiveUnit(AppliedGlState& applied, unsigned unit)
{
    if (applied.activeUnit != unit)
        glActiveTexture(GL_TEXTURE0 + unit);
    applied.activeUnit = unit;
}

// Points the GL's client arrays at the vertices `arrays` describes.
void setClientArrays(AppliedGlState& applied, const AppliedGlState::Arrays& arrays, const VertexLayout& layout)
{
    // Buffer-backed arrays take a byte offset into the bound buffer object in place of a pointer:
    // the vertices' start in the buffer plus the attribute's offset within a vertex.
    auto at = [&arrays](unsigned offset) {
        return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(arrays.offset + offset));
    };
    const GLsizei glStride = static_cast<GLsizei>(arrays.stride);
    // Which arrays are on, and the constant values of those that are off, change only when they must.
    // A value is constant only while its array stays off: a draw with the array on leaves it undefined.
    const bool known = applied.clientArraysKnown;
    // The pointer calls below record whatever buffer is bound to GL_ARRAY_BUFFER, so it must be
    // bound first.
    glBindBuffer(GL_ARRAY_BUFFER, arrays.buffer);
    if (!known)
    {
        // Vertex on and normal off never change between draws, so they are sent only when the
        // client-array state is not known.
        glEnableClientState(GL_VERTEX_ARRAY);
        glDisableClientState(GL_NORMAL_ARRAY);
    }
    // The vertex pointer is sent on every call because this function runs only when the buffer,
    // offset, stride or format differ from the last draw.
    glVertexPointer(3, GL_FLOAT, glStride, at(0));
    const bool colours = layout.diffuseOffset >= 0;
    if (colours)
    {
        if (!known || !applied.colorArray)
            glEnableClientState(GL_COLOR_ARRAY);
        // Colours are four unsigned bytes per vertex in BGRA order, which GL accepts as the size
        // argument of glColorPointer.
        glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, glStride, at(static_cast<unsigned>(layout.diffuseOffset)));
    }
    else if (!known || applied.colorArray)
    {
        // Without a colour in the vertices the diffuse colour is opaque white.
        glDisableClientState(GL_COLOR_ARRAY);
        glColor4f(1, 1, 1, 1);
    }
    applied.colorArray = colours;
    // Each stage's TexCoordIndex picks a coordinate set of the layout; an index at or past
    // layout.texCoordSets leaves the stage without coordinates (with one set, a stage asking for
    // set 1 gets none).
    for (unsigned s = 0; s < Device::stageCount; ++s)
    {
        const unsigned set = arrays.texCoordIndex[s];
        const bool coordinates = set < layout.texCoordSets;
        if (coordinates)
        {
            // glClientActiveTexture chooses which unit's coordinate array the following enable and
            // pointer calls address.
            glClientActiveTexture(GL_TEXTURE0 + s);
            if (!known || !applied.texCoordArrays[s])
                glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            glTexCoordPointer(static_cast<GLint>(layout.texCoordComponents[set]), GL_FLOAT, glStride,
                              at(layout.texCoordOffsets[set]));
        }
        else if (!known || applied.texCoordArrays[s])
        {
            glClientActiveTexture(GL_TEXTURE0 + s);
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
            // With its array off, a stage reads the constant coordinate (0, 0, 0, 1).
            glMultiTexCoord4f(GL_TEXTURE0 + s, 0, 0, 0, 1);
        }
        applied.texCoordArrays[s] = coordinates;
    }
    // The pointers already hold the buffer, so unbinding GL_ARRAY_BUFFER leaves them intact; unit
    // 0 is selected again so no later client-state call lands on the last stage touched.
    glClientActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    applied.arrays = arrays;
    applied.clientArraysKnown = true;
}

} // namespace

Result Device::drawPrimitive(PrimitiveType::Type type, unsigned startVertex, unsigned primitiveCount)
{
    return draw(type, startVertex, 0, primitiveCount, false, 0, 0);
}

// The unnamed minimum-index argument is not used: the range is found by scanning the indices in
// draw, which also ignores the vertex count.
Result Device::drawIndexedPrimitive(PrimitiveType::Type type, int baseVertexIndex, unsigned, unsigned vertexCount,
                                    unsigned startIndex, unsigned primitiveCount)
{
    return draw(type, 0, baseVertexIndex, primitiveCount, true, startIndex, vertexCount);
}

// Validates the call, checks every vertex the draw will read lies inside the stream, binds the
// targets, sends the changed pipeline state and client arrays, and only then issues the GL draw.
Result Device::draw(PrimitiveType::Type type, unsigned firstVertex, int baseVertex, unsigned primitiveCount,
                    bool indexed, unsigned startIndex, unsigned)
{
    DrawShape shape;
    // An unknown primitive type, no stream or no vertex format is a caller error.
    if (!drawShape(type, primitiveCount, shape) || !stream || fvf == 0)
        return resultInvalidCall;
    const VertexLayout& layout = fvfLayout;
    // Fixed-function lighting is never used; drawing lit would give black, so it is an error.
    if (renderStates[RenderState::Lighting])
        return resultInvalidCall;
    // A lost or not-reset device, or zero primitives, succeeds without drawing; errors in the
    // arguments above are still reported.
    if (core->lostOrNotReset() || primitiveCount == 0)
        return resultOk;
    // A stream stride of 0 means the vertex format's own stride.
    const unsigned stride = streamStride ? streamStride : layout.stride;
    // A stride shorter than one vertex would overlap vertices, and an offset past the end leaves
    // nothing to read.
    if (stride < layout.stride || streamOffset > stream->getLength())
        return resultInvalidCall;
    // Whole vertices left after the offset: a 1000-byte stream at offset 40 with stride 24 holds
    // 960 / 24 = 40 vertices.
    const std::uint64_t vertices = (stream->getLength() - streamOffset) / stride;

    // Every vertex a draw reads must lie in the stream: GL would read past the buffer otherwise.
    std::uint32_t lowest = 0xFFFFFFFFu, highest = 0;
    if (indexed)
    {
        if (!indices)
            return resultInvalidCall;
        const unsigned size = indices->indexSize();
        // The indices asked for must fit among those the index buffer holds.
        if (std::uint64_t(startIndex) + shape.count > indices->getLength() / size)
            return resultInvalidCall;
        // The indices are read from the buffer's CPU-side contents and assembled little-endian,
        // two or four bytes each.
        const std::uint8_t* data = indices->contents() + std::size_t(startIndex) * size;
        for (unsigned i = 0; i < shape.count; ++i)
        {
            std::uint32_t index;
            if (size == 4)
                index = std::uint32_t(data[4 * i]) | std::uint32_t(data[4 * i + 1]) << 8 |
                        std::uint32_t(data[4 * i + 2]) << 16 | std::uint32_t(data[4 * i + 3]) << 24;
            else
                index = std::uint32_t(data[2 * i]) | std::uint32_t(data[2 * i + 1]) << 8;
            lowest = std::min(lowest, index);
            highest = std::max(highest, index);
        }
        // The lowest and highest index, shifted by the base vertex, must lie in the stream: a base
        // vertex of -2 with a lowest index of 1 reaches vertex -1 and is rejected.
        if (std::int64_t(baseVertex) + lowest < 0 || std::int64_t(baseVertex) + highest >= std::int64_t(vertices))
            return resultInvalidCall;
    }
    else if (std::uint64_t(firstVertex) + shape.count > vertices)
        return resultInvalidCall;

    // Only a draw that passed every check reaches the GL state or the tally.
    if (!bindTargets())
        return resultInvalidCall;
    applyPipelineState();
    ++tally.draws;
    tally.primitives += primitiveCount;

    // A buffer that lives inside a shared buffer object begins at a whole vertex of it: its vertices
    // are numbered on from the object's start, so that the array pointers stay the same from draw to
    // draw.
    const unsigned bufferOffset = stream->glOffset();
    // A buffer offset of 480 with stride 24 is shifted: vertices are numbered from 20 and the
    // pointer base is just the stream offset. An offset of 100 is not a multiple of 24, so the
    // pointer starts at 100 plus the stream offset and numbering from 0.
    const bool shifted = bufferOffset % stride == 0;
    const unsigned firstInBuffer = shifted ? bufferOffset / stride : 0;
    const unsigned pointerBase = (shifted ? 0 : bufferOffset) + streamOffset;

    // The arrays are set up only when they differ from the last draw's: the buffer object, where the
    // vertices begin in it, their layout, and which coordinate set feeds which stage.
    AppliedGlState& applied = gl->applied;
    AppliedGlState::Arrays arrays;
    arrays.buffer = stream->glName();
    arrays.offset = pointerBase;
    arrays.stride = stride;
    arrays.fvf = fvf;
    for (unsigned s = 0; s < stageCount; ++s)
        arrays.texCoordIndex[s] = stageStates[s][TextureStageState::TexCoordIndex] & 0xFFFF;
    if (!applied.clientArraysKnown || !(arrays == applied.arrays))
        setClientArrays(applied, arrays, layout);

    if (indexed)
    {
        // The element-array binding is cached like the other states and reset to unknown whenever
        // the cache is invalid.
        if (applied.indexBuffer != indices->glName())
        {
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices->glName());
            applied.indexBuffer = indices->glName();
        }
        const unsigned size = indices->indexSize();
        // The index range found above tells the GL which vertices the draw reads, so a driver that
        // converts vertex data (the BGRA colours) converts only those, not the whole buffer.
        glDrawRangeElementsBaseVertex(
            shape.mode, lowest, highest, static_cast<GLsizei>(shape.count),
            size == 4 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
            reinterpret_cast<const void*>(static_cast<std::uintptr_t>(indices->glOffset()) + std::uintptr_t(startIndex) * size),
            baseVertex + static_cast<int>(firstInBuffer));
    }
    else
        glDrawArrays(shape.mode, static_cast<GLint>(firstVertex + firstInBuffer), static_cast<GLsizei>(shape.count));
    return resultOk;
}

// With the cache invalid every state is sent again; otherwise each group is compared with what the
// last draw sent and only those that differ go out.
void Device::applyPipelineState()
{
    AppliedGlState& applied = gl->applied;
    const bool all = !applied.valid;
    if (all)
    {
        // These cached values are set to unknown so the helpers send them again instead of
        // trusting what was there.
        applied.clientArraysKnown = false;
        applied.matrixMode = 0;
        applied.activeUnit = ~0u;
        applied.indexBuffer = ~0u;
    }

    // Projection x depth fix-up: z' = 2z - w maps depth 0..1 onto GL's -1..1; y' = -y stores the top
    // row first; the shifts by one pixel's half put pixel centres on integer coordinates. Made again
    // only when the projection or the target's size changed.
    const unsigned targetWidth = renderTarget->width();
    const unsigned targetHeight = renderTarget->height();
    if (all || targetWidth != glProjectionWidth || targetHeight != glProjectionHeight ||
        std::memcmp(projection, glProjectionMadeFrom, sizeof projection) != 0)
    {
        const float width = static_cast<float>(targetWidth);
        const float height = static_cast<float>(targetHeight);
        // With row vectors this gives x' = x + w / width, y' = -y + w / height, z' = 2z - w and w'
        // = w; for a 640-pixel target 1 / 640 is half of one pixel's 2 / 640 width in GL's -1..1
        // range.
        const float fixUp[16] = {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 2, 0, 1.0f / width, 1.0f / height, -1, 1};
        multiply(projection, fixUp, glProjection);
        // The projection it was made from is kept so an unchanged projection and size skip the
        // multiply.
        std::memcpy(glProjectionMadeFrom, projection, sizeof projection);
        glProjectionWidth = targetWidth;
        glProjectionHeight = targetHeight;
    }
    // The GL is compared separately because the cache may be invalid even when the fixed-up matrix
    // did not change.
    if (all || std::memcmp(glProjection, applied.projection, sizeof glProjection) != 0)
    {
        setMatrixMode(applied, GL_PROJECTION);
        glLoadMatrixf(glProjection);
        std::memcpy(applied.projection, glProjection, sizeof glProjection);
    }
    float matrix[16];
    // world * view, so with row vectors the world transform acts first; the pair goes into GL's
    // model-view matrix.
    multiply(world, view, matrix);
    if (all || std::memcmp(matrix, applied.modelView, sizeof matrix) != 0)
    {
        setMatrixMode(applied, GL_MODELVIEW);
        glLoadMatrixf(matrix);
        std::memcpy(applied.modelView, matrix, sizeof matrix);
    }

    const std::array<std::uint32_t, 7> fixed = {
        renderStates[RenderState::ZEnable],          renderStates[RenderState::ZFunc],
        renderStates[RenderState::ZWriteEnable],     renderStates[RenderState::AlphaBlendEnable],
        renderStates[RenderState::SrcBlend],         renderStates[RenderState::DestBlend],
        renderStates[RenderState::CullMode]};
    if (all || fixed != applied.fixed)
    {
        // Lighting and the colour mask are sent with this group because a present may change the
        // masks, and draws are never lit.
        glDisable(GL_LIGHTING);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        if (renderStates[RenderState::ZEnable])
            glEnable(GL_DEPTH_TEST);
        else
            glDisable(GL_DEPTH_TEST);
        // The depth function is sent even with the depth test off, so turning the test on later
        // needs only this group.
        glDepthFunc(compareFunction(renderStates[RenderState::ZFunc]));
        glDepthMask(renderStates[RenderState::ZWriteEnable] ? GL_TRUE : GL_FALSE);
        if (renderStates[RenderState::AlphaBlendEnable])
        {
            glEnable(GL_BLEND);
            glBlendFunc(blendFactor(renderStates[RenderState::SrcBlend]),
                        blendFactor(renderStates[RenderState::DestBlend]));
        }
        else
            glDisable(GL_BLEND);
        // The y flip turns the on-screen winding over: what GL calls counter-clockwise is clockwise on
        // screen.
        switch (renderStates[RenderState::CullMode])
        {
        case Cull::None:
            glDisable(GL_CULL_FACE);
            break;
        case Cull::Clockwise:
            glEnable(GL_CULL_FACE);
            glFrontFace(GL_CCW);
            glCullFace(GL_FRONT);
            break;
        // Counter-clockwise culling and any value not listed cull GL's back faces.
        default:
            glEnable(GL_CULL_FACE);
            glFrontFace(GL_CCW);
            glCullFace(GL_BACK);
            break;
        }
        applied.fixed = fixed;
    }

    // The first stage whose ColorOp is Disable turns off itself and every later stage, whatever
    // their own operations: with stage 0 modulating, stage 1 disabled and stage 2 modulating, only
    // stage 0 draws.
    bool cascade = true;
    for (unsigned s = 0; s < stageCount; ++s)
    {
        cascade = cascade && stageStates[s][TextureStageState::ColorOp] != TextureOp::Disable;
        if (cascade)
            applyStage(s);
        else if (all || applied.stages[s].enabled)
        {
            setActiveUnit(applied, s);
            glDisable(GL_TEXTURE_2D);
            glDisable(GL_TEXTURE_CUBE_MAP);
            // A stage turned off has its sampler unbound as well as both texture targets disabled.
            glBindSampler(s, 0);
            applied.stages[s].enabled = false;
        }
    }
    // Set only once every group has been sent, so a cache invalidated partway through sends
    // everything again.
    applied.valid = true;
}

void Device::applyStage(unsigned s)
{
    AppliedGlState& applied = gl->applied;
    AppliedGlState::Stage& was = applied.stages[s];
    // A stage that was off has stale recorded values, so everything for it is sent as on an
    // invalid cache.
    const bool all = !applied.valid || !was.enabled;

    const BaseTexture* texture = textures[s].get();
    // A stage with no texture samples the device's white texture as a 2D texture, so its combiner
    // still has a texture source.
    const GLenum target = texture ? texture->glTarget() : GL_TEXTURE_2D;
    const GLuint name = texture ? texture->glName() : gl->whiteTexture;
    const auto& sampler = samplerStates[s];
    const std::array<std::uint32_t, 6> samplerNow = {
        sampler[SamplerState::AddressU],  sampler[SamplerState::AddressV],  sampler[SamplerState::AddressW],
        sampler[SamplerState::MagFilter], sampler[SamplerState::MinFilter], sampler[SamplerState::MipFilter]};
    const auto& stage = stageStates[s];
    const std::array<std::uint32_t, 9> combinerNow = {
        stage[TextureStageState::ColorOp],   stage[TextureStageState::ColorArg0], stage[TextureStageState::ColorArg1],
        stage[TextureStageState::ColorArg2], stage[TextureStageState::AlphaOp],   stage[TextureStageState::AlphaArg0],
        stage[TextureStageState::AlphaArg1], stage[TextureStageState::AlphaArg2],
        renderStates[RenderState::TextureFactor]};
    if (!all && was.target == target && was.texture == name && was.sampler == samplerNow &&
        was.combiner == combinerNow)
        return;

    setActiveUnit(applied, s);
    // In fixed-function texturing an enabled cube map outranks 2D, so switching targets disables
    // the other one rather than only enabling the new one.
    if (all || was.target != target)
    {
        glDisable(target == GL_TEXTURE_2D ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D);
        glEnable(target);
    }
    if (all || was.target != target || was.texture != name)
        glBindTexture(target, name);

    // Each stage's sampler object, once bound to its unit, overrides the filtering and wrapping
    // parameters of any texture bound there.
    if (all || was.sampler != samplerNow)
    {
        const GLuint object = gl->samplers[s];
        glSamplerParameteri(object, GL_TEXTURE_WRAP_S, addressMode(sampler[SamplerState::AddressU]));
        glSamplerParameteri(object, GL_TEXTURE_WRAP_T, addressMode(sampler[SamplerState::AddressV]));
        glSamplerParameteri(object, GL_TEXTURE_WRAP_R, addressMode(sampler[SamplerState::AddressW]));
        glSamplerParameteri(object, GL_TEXTURE_MAG_FILTER,
                            sampler[SamplerState::MagFilter] == TextureFilter::Linear ? GL_LINEAR : GL_NEAREST);
        glSamplerParameteri(object, GL_TEXTURE_MIN_FILTER,
                            minificationFilter(sampler[SamplerState::MinFilter], sampler[SamplerState::MipFilter]));
        glBindSampler(s, object);
    }

    if (all || was.combiner != combinerNow)
    {
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
        const Color factor = renderStates[RenderState::TextureFactor];
        // The factor is packed with alpha in bits 24 to 31, then red, green and blue: 0x80FF0000
        // gives (1, 0, 0, about 0.5). It is one of the combiner values compared above, so a new
        // factor resends the whole combiner.
        const GLfloat factorColor[4] = {((factor >> 16) & 0xFF) / 255.0f, ((factor >> 8) & 0xFF) / 255.0f,
                                        (factor & 0xFF) / 255.0f, ((factor >> 24) & 0xFF) / 255.0f};
        glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, factorColor);
        setCombiner(false, stage[TextureStageState::ColorOp], stage[TextureStageState::ColorArg0],
                    stage[TextureStageState::ColorArg1], stage[TextureStageState::ColorArg2]);
        setCombiner(true, stage[TextureStageState::AlphaOp], stage[TextureStageState::AlphaArg0],
                    stage[TextureStageState::AlphaArg1], stage[TextureStageState::AlphaArg2]);
    }

    // Recorded only after everything above has been sent, so the next draw compares against what
    // the GL now holds.
    was.enabled = true;
    was.target = target;
    was.texture = name;
    was.sampler = samplerNow;
    was.combiner = combinerNow;
}

} // namespace Gfx
