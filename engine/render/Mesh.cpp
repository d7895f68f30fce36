/*
 * Keeps a mesh's vertex streams and index list in memory and guards changes with edit sessions.
 * Vertices and indices each have one open flag and a mode. editVertices or editIndices opens a
 * write session, beginVertexRead or beginIndexRead opens a read session, and a second open fails
 * until commit or commitIndices closes it. Closing a write session notes a drawn change and
 * uploads to the platform mesh if there is one. For vertices it also rebuilds tangent space on
 * triangle lists and recomputes the bounding box. The format setters size the streams from the
 * vertex count, which is the size of the positions stream.
 */
#include "engine/render/Mesh.h"

#include "engine/render/DrawnChange.h"
#include "engine/render/PlatformMesh.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace
{
template <class T>
T* firstOrNull(std::vector<T>& stream)
{
    return stream.empty() ? nullptr : stream.data();
}

bool isFinite(const Math::Vector3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}

// Bounds start inverted (min at FLT_MAX, max at -FLT_MAX), the same empty box that recomputeBounds
// leaves for a mesh without vertices.
Mesh::Mesh(unsigned int primitiveType, std::unique_ptr<PlatformMesh> platform)
    : primitiveType(primitiveType), platform(std::move(platform)), boundsMin(FLT_MAX, FLT_MAX, FLT_MAX),
      boundsMax(-FLT_MAX, -FLT_MAX, -FLT_MAX)
{
}

Mesh::~Mesh() = default;

DynamicMesh* Mesh::asDynamic()
{
    return nullptr;
}

StaticMesh* Mesh::asStatic()
{
    return nullptr;
}

Mesh::VertexData* Mesh::editVertices()
{
    // Any open edit, read or write, blocks a new one; commit must run before the next edit.
    if (vertexEditOpen)
        return nullptr;
    vertexEditOpen = true;
    vertexEditMode = Write;
    return &vertexData;
}

void Mesh::commit()
{
    if (!vertexEditOpen)
        return;
    vertexEditOpen = false;
    // A read session changes nothing, so it closes without an upload or a rebuild.
    if (vertexEditMode == Read)
        return;
    // Tangents are rebuilt before the upload so the platform mesh receives them; the bounds follow
    // from the new positions.
    noteDrawnChange();
    if (primitiveType == TriangleList)
        computeTangentSpace();
    if (platform)
        platform->uploadVertices(*this);
    recomputeBounds();
}

std::vector<std::uint32_t>* Mesh::editIndices()
{
    if (indexEditOpen)
        return nullptr;
    indexEditOpen = true;
    indexEditMode = Write;
    return &indexList;
}

void Mesh::commitIndices()
{
    if (!indexEditOpen)
        return;
    indexEditOpen = false;
    // Only a write session notes a change and uploads; a read session just closes.
    if (indexEditMode == Write)
        noteDrawnChange();
    if (indexEditMode == Write && platform)
        platform->uploadIndices(*this);
}

bool Mesh::beginVertexRead()
{
    if (vertexEditOpen)
        return false;
    vertexEditOpen = true;
    vertexEditMode = Read;
    return true;
}

bool Mesh::beginIndexRead()
{
    if (indexEditOpen)
        return false;
    indexEditOpen = true;
    indexEditMode = Read;
    return true;
}

void Mesh::setVertexFormat(unsigned int flags, std::size_t texCoordSetCount)
{
    vertexData.flags = flags;
    // The vertex count is kept: the streams are resized to the current number of positions under
    // the new flags.
    vertexData.texCoordSets.resize(texCoordSetCount);
    resizeStreams(getVertexCount());
}

// Positions always get n entries. Each flagged stream gets n (blend weights get n times
// weightsPerVertex), and unflagged streams are emptied. New colours, bone indices, weights and
// texture coordinates start at zero. Tangents need both their flag and at least one texture
// coordinate set.
void Mesh::resizeStreams(std::size_t n)
{
    VertexData& v = vertexData;
    v.positions.resize(n);
    v.normals.resize((v.flags & VertexNormals) ? n : 0);
    v.colors.resize((v.flags & VertexColors) ? n : 0, 0);
    const bool skin = (v.flags & VertexSkin) != 0;
    v.boneIndices.resize(skin ? n : 0, 0);
    v.blendWeights.resize(skin ? n * v.weightsPerVertex : 0, 0.0f);
    resizeTexCoordStreams(n);
    const std::size_t tangents = ((v.flags & VertexTangentSpace) && !v.texCoordSets.empty()) ? n : 0;
    v.tangentX.resize(tangents);
    v.tangentY.resize(tangents);
    v.tangentZ.resize(tangents);
    v.tangentCounters.resize(tangents, 0);
}

void Mesh::resizeTexCoordStreams(std::size_t n)
{
    for (TexCoordSet& set : vertexData.texCoordSets)
        set.data.resize(n * set.components, 0.0f);
}

void Mesh::setTexCoordComponents(std::size_t set, unsigned int components)
{
    // at throws std::out_of_range for a set index past texCoordSets. The data is resized in place,
    // not re-laid out per vertex.
    TexCoordSet& target = vertexData.texCoordSets.at(set);
    target.components = components;
    target.data.resize(getVertexCount() * components, 0.0f);
}

bool Mesh::setWeightsPerVertex(unsigned int weights)
{
    if (weights > maxWeightsPerVertex)
        return false;
    // Only the count is stored here; blendWeights takes its new size on the next resizeStreams.
    vertexData.weightsPerVertex = weights;
    return true;
}

void Mesh::setIndices(const std::uint32_t* indices, std::size_t count)
{
    indexList.assign(indices, indices + count);
}

Math::Vector3* Mesh::getPositions()
{
    return firstOrNull(vertexData.positions);
}

std::uint32_t* Mesh::getBoneIndices()
{
    // Null both when the flag is off and when the stream is empty.
    return (vertexData.flags & VertexSkin) ? firstOrNull(vertexData.boneIndices) : nullptr;
}

Math::Vector3* Mesh::getNormals()
{
    return (vertexData.flags & VertexNormals) ? firstOrNull(vertexData.normals) : nullptr;
}

std::uint32_t* Mesh::getColors()
{
    return (vertexData.flags & VertexColors) ? firstOrNull(vertexData.colors) : nullptr;
}

float* Mesh::getBlendWeights()
{
    return (vertexData.flags & VertexSkin) ? firstOrNull(vertexData.blendWeights) : nullptr;
}

unsigned int Mesh::getTexCoordComponents(std::size_t set) const
{
    return vertexData.texCoordSets.at(set).components;
}

float* Mesh::getTexCoords(std::size_t set)
{
    return firstOrNull(vertexData.texCoordSets.at(set).data);
}

Math::Vector3* Mesh::getTangentX()
{
    return (vertexData.flags & VertexTangentSpace) ? firstOrNull(vertexData.tangentX) : nullptr;
}

Math::Vector3* Mesh::getTangentY()
{
    return (vertexData.flags & VertexTangentSpace) ? firstOrNull(vertexData.tangentY) : nullptr;
}

Math::Vector3* Mesh::getTangentZ()
{
    return (vertexData.flags & VertexTangentSpace) ? firstOrNull(vertexData.tangentZ) : nullptr;
}

unsigned int Mesh::getPrimitiveCount() const
{
    // Counts come from the indices when there are any, else from the vertices. For example, 7
    // indices make 2 triangles as a list, 5 as a strip and 6 lines as a line strip; an unknown
    // type gives 0.
    const std::size_t n = indexList.empty() ? getVertexCount() : indexList.size();
    std::size_t count = 0;
    switch (primitiveType)
    {
    case TriangleList: count = n / 3; break;
    case TriangleStrip: count = n >= 3 ? n - 2 : 0; break;
    case LineList: count = n / 2; break;
    case LineStrip: count = n >= 2 ? n - 1 : 0; break;
    case PointList: count = n; break;
    default: count = 0; break;
    }
    return static_cast<unsigned int>(count);
}

void Mesh::computeTangentSpace()
{
    VertexData& v = vertexData;
    // Needs the tangent flag and a first texture coordinate set with at least u and v. Tangent
    // streams not sized to the vertex count also stop it.
    if (!(v.flags & VertexTangentSpace) || v.texCoordSets.empty() || v.texCoordSets[0].components < 2)
        return;
    const std::size_t n = getVertexCount();
    if (v.tangentX.size() != n)
        return;
    const TexCoordSet& uvSet = v.texCoordSets[0];
    const unsigned int stride = uvSet.components;
    const bool hasNormals = v.normals.size() == n;

    std::fill(v.tangentX.begin(), v.tangentX.end(), Math::Vector3());
    std::fill(v.tangentY.begin(), v.tangentY.end(), Math::Vector3());
    std::fill(v.tangentZ.begin(), v.tangentZ.end(), Math::Vector3());
    std::fill(v.tangentCounters.begin(), v.tangentCounters.end(), 0);
    // The sums restart from zero; uses counts the triangles touching each vertex, for the average
    // below.
    std::vector<unsigned int> uses(n, 0);

    const std::size_t cornerCount = indexList.empty() ? n : indexList.size();
    // Corners are read three at a time, from the index list or, without one, from the vertices in
    // order. A trailing one or two corners are ignored.
    for (std::size_t k = 0; k + 3 <= cornerCount; k += 3)
    {
        std::size_t corner[3];
        bool valid = true;
        for (int c = 0; c < 3; ++c)
        {
            corner[c] = indexList.empty() ? k + c : indexList[k + c];
            valid = valid && corner[c] < n;
        }
        // An index past the vertices is bad input; such a triangle adds nothing.
        if (!valid)
            continue;
        const std::size_t a = corner[0], b = corner[1], c = corner[2];
        const Math::Vector3 e1 = v.positions[b] - v.positions[a];
        const Math::Vector3 e2 = v.positions[c] - v.positions[a];
        const float du1 = uvSet.data[b * stride] - uvSet.data[a * stride];
        const float dv1 = uvSet.data[b * stride + 1] - uvSet.data[a * stride + 1];
        const float du2 = uvSet.data[c * stride] - uvSet.data[a * stride];
        const float dv2 = uvSet.data[c * stride + 1] - uvSet.data[a * stride + 1];
        // r is one over the determinant of the UV edge matrix; t and bt solve the position edges
        // for the u and v directions.
        const float r = 1.0f / (du1 * dv2 - du2 * dv1);
        // Texture coordinates without area give no tangent direction: the triangle adds nothing.
        if (!std::isfinite(r))
            continue;
        const Math::Vector3 t = r * (dv2 * e1 - dv1 * e2);
        const Math::Vector3 bt = r * (du1 * e2 - du2 * e1);
        // The normal is scaled by the mean length of t and bt, so the three summed vectors stay of
        // like size.
        const float s = (Math::length(t) + Math::length(bt)) * 0.5f;
        for (std::size_t corner : {a, b, c})
        {
            v.tangentX[corner] += t;
            v.tangentY[corner] += bt;
            if (hasNormals)
                v.tangentZ[corner] += s * v.normals[corner];
            // tangentCounters is bumped as well, but the average below divides by uses.
            ++v.tangentCounters[corner];
            ++uses[corner];
        }
    }

    for (std::size_t i = 0; i < n; ++i)
    {
        // A vertex that no triangle used keeps the identity frame.
        Math::Vector3 tangent(1.0f, 0.0f, 0.0f), bitangent(0.0f, 1.0f, 0.0f), normal(0.0f, 0.0f, 1.0f);
        if (uses[i] > 0)
        {
            const float k = 1.0f / static_cast<float>(uses[i]);
            const Math::Vector3 t = k * v.tangentX[i];
            const Math::Vector3 b = k * v.tangentY[i];
            const Math::Vector3 nn = k * v.tangentZ[i];
            // Inverts the matrix with rows t, b and n. Its inverse has columns b×n, n×t and t×b
            // over d = t·(b×n), and x, y, z are the inverse's rows. For t, b and n along the axes,
            // d is 1 and the result is the identity.
            const Math::Vector3 bxn = Math::cross(b, nn);
            const Math::Vector3 nxt = Math::cross(nn, t);
            const Math::Vector3 txb = Math::cross(t, b);
            const float d = Math::dot(t, bxn);
            const Math::Vector3 x(bxn.x / d, nxt.x / d, txb.x / d);
            const Math::Vector3 y(bxn.y / d, nxt.y / d, txb.y / d);
            const Math::Vector3 z(bxn.z / d, nxt.z / d, txb.z / d);
            // A frame that cannot be inverted (a vertex of degenerate triangles only) keeps the
            // identity, so the buffers never carry NaN or infinity.
            if (isFinite(x) && isFinite(y) && isFinite(z))
            {
                tangent = x;
                bitangent = y;
                normal = z;
            }
        }
        v.tangentX[i] = tangent;
        v.tangentY[i] = bitangent;
        v.tangentZ[i] = normal;
    }
}

void Mesh::recomputeBounds()
{
    // Reset to the inverted box, so a mesh without positions ends with min above max.
    boundsMin = Math::Vector3(FLT_MAX, FLT_MAX, FLT_MAX);
    boundsMax = Math::Vector3(-FLT_MAX, -FLT_MAX, -FLT_MAX);
    for (const Math::Vector3& p : vertexData.positions)
    {
        boundsMin = Math::Vector3(std::min(boundsMin.x, p.x), std::min(boundsMin.y, p.y), std::min(boundsMin.z, p.z));
        boundsMax = Math::Vector3(std::max(boundsMax.x, p.x), std::max(boundsMax.y, p.y), std::max(boundsMax.z, p.z));
    }
}
