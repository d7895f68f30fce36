/*
 * Turns a mesh's streams into device vertex and index buffers and draws from them. uploadVertices
 * derives an interleaved flexible-vertex-format layout from the streams present (layoutOf), and
 * writeVertices fills the buffer in the same field order, so the two must change together;
 * uploadIndices picks 16- or 32-bit indices from the vertex count. Dynamic meshes get default-pool
 * buffers sized by capacity plus a growth percentage and keep them while they are large enough;
 * other meshes get managed buffers of exactly the needed size. After a device loss, the reset
 * re-uploads from the mesh last passed to an upload, which must still exist then.
 */
#include "engine/render/PlatformMeshDX.h"

#include "engine/render/DynamicMesh.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSystemDX.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/IndexBuffer.h"
#include "platform/gfx/VertexBuffer.h"

#include <algorithm>
#include <cstring>

namespace
{
Gfx::Device& device()
{
    return RenderSystemDX::instance().getDevice();
}

// Blend weights are carried only by skinned vertices; a weight count without the skin streams
// describes nothing.
unsigned int weightsOf(const Mesh& mesh)
{
    return (mesh.vertices().flags & Mesh::VertexSkin) ? mesh.vertices().weightsPerVertex : 0;
}

// Bone indices count only when the skin flag is set and the stream has data; the same
// flag-and-data rule holds for normals and colours below.
bool hasBoneIndices(const Mesh& mesh)
{
    return (mesh.vertices().flags & Mesh::VertexSkin) && !mesh.vertices().boneIndices.empty();
}

bool hasNormals(const Mesh& mesh)
{
    return (mesh.vertices().flags & Mesh::VertexNormals) && !mesh.vertices().normals.empty();
}

bool hasColors(const Mesh& mesh)
{
    return (mesh.vertices().flags & Mesh::VertexColors) && !mesh.vertices().colors.empty();
}

// The tangent-space streams present: X, Y and Z are filled together.
unsigned int tangentStreams(const Mesh& mesh)
{
    const Mesh::VertexData& v = mesh.vertices();
    if (!(v.flags & Mesh::VertexTangentSpace))
        return 0;
    return (v.tangentX.empty() ? 0 : 1) + (v.tangentY.empty() ? 0 : 1) + (v.tangentZ.empty() ? 0 : 1);
}

// A set whose component count was never given is carried as one zero float, so that the sets after
// it keep their positions.
unsigned int setComponents(const Mesh::TexCoordSet& set)
{
    return std::max(1u, set.components);
}

Gfx::PrimitiveType::Type devicePrimitive(unsigned int type)
{
    switch (type)
    {
    case Mesh::TriangleStrip: return Gfx::PrimitiveType::TriangleStrip;
    case Mesh::LineList: return Gfx::PrimitiveType::LineList;
    case Mesh::LineStrip: return Gfx::PrimitiveType::LineStrip;
    case Mesh::PointList: return Gfx::PrimitiveType::PointList;
    default: return Gfx::PrimitiveType::TriangleList;
    }
}

// Capacity raised by a percentage and truncated: capacity 100 with growth 50 gives 150.
unsigned int grown(unsigned int capacity, unsigned int growthPercent)
{
    return static_cast<unsigned int>(capacity * (growthPercent * 0.01f + 1.0));
}

template <class T>
std::uint8_t* put(std::uint8_t* out, const T& value)
{
    // memcpy lets out sit at any byte offset, which interleaved fields of mixed sizes need.
    std::memcpy(out, &value, sizeof(T));
    return out + sizeof(T);
}
}

PlatformMeshDX::PlatformMeshDX() = default;

PlatformMeshDX::~PlatformMeshDX() = default;

PlatformMeshDX::VertexLayout PlatformMeshDX::layoutOf(const Mesh& mesh)
{
    VertexLayout result;
    const unsigned int weights = weightsOf(mesh);
    static const std::uint32_t positionWithBlend[] = {
        Gfx::Fvf::Xyz, Gfx::Fvf::XyzB1, Gfx::Fvf::XyzB2, Gfx::Fvf::XyzB3, Gfx::Fvf::XyzB4};
    if (hasBoneIndices(mesh))
    {
        // The bone indices fill one extra blend slot declared as four unsigned bytes, so the
        // position type names one blend value more than there are weights: two weights give XyzB3
        // and 12 + 8 + 4 = 24 bytes.
        result.fvf = positionWithBlend[std::min(weights, 3u) + 1] | Gfx::Fvf::LastBetaUByte4;
        result.stride = 12 + 4 * weights + 4;
    }
    else
    {
        result.fvf = positionWithBlend[std::min(weights, 4u)];
        result.stride = 12 + 4 * weights;
    }
    if (hasNormals(mesh))
    {
        result.fvf |= Gfx::Fvf::Normal;
        result.stride += 12;
    }
    if (hasColors(mesh))
    {
        result.fvf |= Gfx::Fvf::Diffuse;
        result.stride += 4;
    }
    unsigned int set = 0;
    for (const Mesh::TexCoordSet& coordinates : mesh.vertices().texCoordSets)
    {
        // Sets take consecutive texture-coordinate indices from 0, and the tangent streams take
        // the indices after them as three-component sets.
        result.fvf |= Gfx::Fvf::texCoordSize(set++, setComponents(coordinates));
        result.stride += 4 * setComponents(coordinates);
    }
    for (unsigned int i = 0; i < tangentStreams(mesh); ++i)
    {
        result.fvf |= Gfx::Fvf::texCoordSize(set++, 3);
        result.stride += 12;
    }
    if (set > 0)
        result.fvf |= Gfx::Fvf::texCount(set);
    // For two weights with bone indices, normals and one two-component set the stride is 24 + 12 +
    // 8 = 44 bytes.
    return result;
}

// Every field is written in layoutOf's order, so out must hold vertex count times stride bytes;
// positions and every present stream are read at each index below the vertex count.
void PlatformMeshDX::writeVertices(const Mesh& mesh, std::uint8_t* out) const
{
    const Mesh::VertexData& v = mesh.vertices();
    const std::size_t n = mesh.getVertexCount();
    const unsigned int weights = weightsOf(mesh);
    const bool bones = hasBoneIndices(mesh);
    const bool normals = hasNormals(mesh);
    const bool colors = hasColors(mesh);
    const std::vector<Math::Vector3>* tangents[] = {&v.tangentX, &v.tangentY, &v.tangentZ};
    for (std::size_t i = 0; i < n; ++i)
    {
        out = put(out, v.positions[i]);
        for (unsigned int w = 0; w < weights; ++w)
            out = put(out, i * weights + w < v.blendWeights.size() ? v.blendWeights[i * weights + w] : 0.0f);
        if (bones)
            out = put(out, v.boneIndices[i]);
        if (normals)
            out = put(out, v.normals[i]);
        if (colors)
            out = put(out, v.colors[i]);
        for (const Mesh::TexCoordSet& set : v.texCoordSets)
        {
            for (unsigned int c = 0; c < setComponents(set); ++c)
                out = put(out, c < set.components ? set.data[i * set.components + c] : 0.0f);
        }
        if (v.flags & Mesh::VertexTangentSpace)
        {
            // Only non-empty tangent streams are written, matching the count layoutOf took from
            // tangentStreams.
            for (const std::vector<Math::Vector3>* stream : tangents)
            {
                if (!stream->empty())
                    out = put(out, (*stream)[i]);
            }
        }
    }
}

void PlatformMeshDX::uploadVertices(Mesh& mesh)
{
    uploadedMesh = &mesh;
    // Only an edit opened here is committed at the end.
    const bool opened = mesh.beginVertexRead();
    layout = layoutOf(mesh);
    const unsigned int n = static_cast<unsigned int>(mesh.getVertexCount());
    const unsigned int bytes = n * layout.stride;

    DynamicMesh* dynamic = mesh.asDynamic();
    unsigned int size = n;
    if (dynamic)
    {
        // The capacity never shrinks; it rises to the vertex count when the mesh outgrows it.
        dynamic->vertexCapacity = std::max(n, dynamic->vertexCapacity);
        // The buffer is made with headroom: capacity 200 with growth 25 holds 250 vertices.
        size = grown(dynamic->vertexCapacity, dynamic->vertexGrowth);
    }
    // A dynamic buffer is kept while it is long enough for the current vertices, a static one only
    // at exactly that length.
    if (vertexBuffer && (dynamic ? vertexBuffer->getLength() < bytes : vertexBuffer->getLength() != bytes))
        vertexBuffer.reset();

    bool ready = vertexBuffer != nullptr;
    // For a static mesh with no vertices no buffer is made, so draw then does nothing.
    if (!ready && size * layout.stride != 0)
    {
        const std::uint32_t usage = dynamic ? (Gfx::Usage::Dynamic | Gfx::Usage::WriteOnly) : Gfx::Usage::WriteOnly;
        const Gfx::Pool::Type pool = dynamic ? Gfx::Pool::Default : Gfx::Pool::Managed;
        ready = Gfx::succeeded(device().createVertexBuffer(size * layout.stride, usage, layout.fvf, pool, vertexBuffer));
        // A failed creation leaves no buffer, so draw does nothing until a later upload succeeds.
        if (!ready)
            vertexBuffer.reset();
    }
    // Only the bytes of the current vertices are locked and written, not the headroom.
    if (ready && bytes > 0)
    {
        void* data = nullptr;
        const std::uint32_t flags = dynamic ? (Gfx::Lock::Discard | Gfx::Lock::NoOverwrite) : 0;
        if (Gfx::succeeded(vertexBuffer->lock(0, bytes, &data, flags)))
        {
            writeVertices(mesh, static_cast<std::uint8_t*>(data));
            vertexBuffer->unlock();
        }
    }
    if (opened)
        mesh.commit();

    // The index size follows the vertex count: indices uploaded for a smaller mesh may no longer fit.
    const Gfx::Format::Type indexFormat = n > 65535 ? Gfx::Format::Index32 : Gfx::Format::Index16;
    // Growing from 60000 to 70000 vertices, for example, turns an Index16 buffer into an Index32
    // one here; with no index buffer there is nothing to redo.
    if (indexBuffer && indexBuffer->getFormat() != indexFormat)
        uploadIndices(mesh);
}

void PlatformMeshDX::uploadIndices(Mesh& mesh)
{
    uploadedMesh = &mesh;
    // A mesh without an index list loses its buffer, so draw falls back to a non-indexed draw; no
    // commitIndices follows in this case.
    if (!mesh.beginIndexRead())
    {
        indexBuffer.reset();
        return;
    }
    const std::vector<std::uint32_t>& indices = mesh.indices();
    const unsigned int m = static_cast<unsigned int>(indices.size());
    DynamicMesh* dynamic = mesh.asDynamic();
    unsigned int count = m;
    if (dynamic)
    {
        dynamic->indexCapacity = std::max(m, dynamic->indexCapacity);
        count = grown(dynamic->indexCapacity, dynamic->indexGrowth);
    }
    // The size follows the vertex count, not the index values: an index below a vertex count of at
    // most 65535 fits in 16 bits.
    const bool wide = mesh.getVertexCount() > 65535;
    const Gfx::Format::Type format = wide ? Gfx::Format::Index32 : Gfx::Format::Index16;
    const unsigned int indexSize = wide ? 4 : 2;

    // An empty list keeps no buffer, so a draw never reads indices of an earlier shape; a buffer of
    // the other index size is replaced even when it is large enough.
    if (indexBuffer &&
        (m == 0 || indexBuffer->getFormat() != format ||
            (dynamic ? indexBuffer->getLength() < m * indexSize : indexBuffer->getLength() != m * indexSize)))
        indexBuffer.reset();

    bool ready = indexBuffer != nullptr;
    // An empty list never gets a buffer, even for a dynamic mesh with capacity.
    if (!ready && m > 0 && count * indexSize != 0)
    {
        const std::uint32_t usage = dynamic ? (Gfx::Usage::Dynamic | Gfx::Usage::WriteOnly) : Gfx::Usage::WriteOnly;
        const Gfx::Pool::Type pool = dynamic ? Gfx::Pool::Default : Gfx::Pool::Managed;
        ready = Gfx::succeeded(device().createIndexBuffer(count * indexSize, usage, format, pool, indexBuffer));
        if (!ready)
            indexBuffer.reset();
    }
    if (ready)
    {
        void* data = nullptr;
        if (Gfx::succeeded(indexBuffer->lock(0, 0, &data, 0)))
        {
            if (wide)
                std::memcpy(data, indices.data(), m * sizeof(std::uint32_t));
            else
            {
                std::uint16_t* out = static_cast<std::uint16_t*>(data);
                // 16-bit indices are narrowed one at a time; 32-bit ones are copied as they are.
                for (unsigned int i = 0; i < m; ++i)
                    out[i] = static_cast<std::uint16_t>(indices[i]);
            }
            indexBuffer->unlock();
        }
    }
    // The indices are committed whether or not the buffer could be written.
    mesh.commitIndices();
}

void PlatformMeshDX::draw(Mesh& mesh)
{
    // With no vertex buffer (never uploaded, empty, or released by a device loss) nothing is bound
    // and the mesh is not committed.
    if (!vertexBuffer)
        return;
    mesh.beginVertexRead();
    Gfx::Device& target = device();
    target.setFvf(layout.fvf);
    target.setStreamSource(0, vertexBuffer, 0, layout.stride);
    const unsigned int count = mesh.getPrimitiveCount();
    // A count of zero still leaves the format and stream bound but draws nothing.
    if (count != 0)
    {
        const Gfx::PrimitiveType::Type type = devicePrimitive(mesh.getPrimitiveType());
        const unsigned int n = static_cast<unsigned int>(mesh.getVertexCount());
        if (indexBuffer)
        {
            target.setIndices(indexBuffer);
            if (n != 0)
                target.drawIndexedPrimitive(type, 0, 0, n, 0, count);
        }
        else
            target.drawPrimitive(type, 0, count);
    }
    // Completes a write edit the user left open (it uploads after this draw), or closes the read edit.
    mesh.commit();
}

void PlatformMeshDX::onDeviceLost()
{
    // Only this object's references are released; the next upload or the reset makes new buffers.
    vertexBuffer.reset();
    indexBuffer.reset();
}

void PlatformMeshDX::onDeviceReset()
{
    if (!uploadedMesh)
        return;
    // The index buffer is null after the loss, so uploadVertices does not re-upload indices and
    // the call below builds them once.
    uploadVertices(*uploadedMesh);
    uploadIndices(*uploadedMesh);
}
