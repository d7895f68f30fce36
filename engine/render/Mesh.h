#pragma once

#include "engine/core/IntrusivePtrBase.h"
#include "platform/math/Vector3.h"

#include <boost/noncopyable.hpp>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class DynamicMesh;
class PlatformMesh;
class StaticMesh;

// Geometry kept in memory as vertex streams and an optional index list, with a device copy in its
// platform mesh. Changes go through edits: editVertices / commit and editIndices / commitIndices;
// committing a write edit rebuilds the derived data and uploads.
class Mesh : public virtual IntrusivePtrBase, private boost::noncopyable
{
public:
    enum PrimitiveType : unsigned int
    {
        TriangleList = 0,
        TriangleStrip = 1,
        LineList = 2,
        LineStrip = 3,
        PointList = 4
    };
    enum VertexFlags : unsigned int
    {
        VertexNormals = 1,
        VertexColors = 2,
        VertexSkin = 4,
        VertexTangentSpace = 8
    };
    // The most blend weights a skinned vertex can carry beside its four bone indices.
    static const unsigned int maxWeightsPerVertex = 3;

    struct TexCoordSet
    {
        std::vector<float> data;    // vertex count x components
        unsigned int components = 0;
    };

    // The streams; every one but the positions is present only when its flag asks for it.
    struct VertexData
    {
        std::vector<Math::Vector3> positions;
        std::vector<std::uint32_t> boneIndices;    // four bytes per vertex
        std::vector<Math::Vector3> normals;
        std::vector<std::uint32_t> colors;          // ARGB
        std::vector<float> blendWeights;            // vertex count x weights per vertex
        unsigned int weightsPerVertex = 0;
        std::vector<TexCoordSet> texCoordSets;
        std::vector<Math::Vector3> tangentX;
        std::vector<Math::Vector3> tangentY;
        std::vector<Math::Vector3> tangentZ;
        std::vector<std::uint8_t> tangentCounters;
        unsigned int flags = 0;
    };

    Mesh(unsigned int primitiveType, std::unique_ptr<PlatformMesh> platform);
    ~Mesh() override;

    virtual DynamicMesh* asDynamic();
    virtual StaticMesh* asStatic();

    // Opens a write edit and answers the vertex data; null (and nothing changes) while an edit is open.
    VertexData* editVertices();
    // Closes the vertex edit; a write edit recomputes the tangent space (triangle lists), uploads and
    // recomputes the bounds. Without an open edit it does nothing.
    void commit();
    std::vector<std::uint32_t>* editIndices();
    void commitIndices();

    // Inside a vertex edit.
    void setVertexFormat(unsigned int flags, std::size_t texCoordSetCount);
    void resizeStreams(std::size_t vertexCount);
    void setTexCoordComponents(std::size_t set, unsigned int components);
    // Refuses (false, nothing changes) more weights than a vertex can carry.
    bool setWeightsPerVertex(unsigned int weights);
    // Inside an index edit.
    void setIndices(const std::uint32_t* indices, std::size_t count);

    // The first element of a stream, or null when the stream is absent or empty.
    Math::Vector3* getPositions();
    std::uint32_t* getBoneIndices();
    Math::Vector3* getNormals();
    std::uint32_t* getColors();
    float* getBlendWeights();
    unsigned int getTexCoordComponents(std::size_t set) const;
    float* getTexCoords(std::size_t set);
    Math::Vector3* getTangentX();
    Math::Vector3* getTangentY();
    Math::Vector3* getTangentZ();

    // Read edits, opened by the platform mesh while it reads the streams. They answer false, and
    // open nothing, when an edit is open already.
    bool beginVertexRead();
    bool beginIndexRead();
    bool isVertexEditOpen() const { return vertexEditOpen; }
    bool isIndexEditOpen() const { return indexEditOpen; }

    const VertexData& vertices() const { return vertexData; }
    const std::vector<std::uint32_t>& indices() const { return indexList; }
    std::size_t getVertexCount() const { return vertexData.positions.size(); }
    unsigned int getPrimitiveType() const { return primitiveType; }
    // How many primitives the index list (or, without one, the vertices) makes.
    unsigned int getPrimitiveCount() const;

    const Math::Vector3& getBoundsMin() const { return boundsMin; }
    const Math::Vector3& getBoundsMax() const { return boundsMax; }
    PlatformMesh* getPlatformMesh() const { return platform.get(); }

    void computeTangentSpace();

private:
    enum EditMode { Read, Write };

    void resizeTexCoordStreams(std::size_t vertexCount);
    void recomputeBounds();

    VertexData vertexData;
    bool vertexEditOpen = false;
    EditMode vertexEditMode = Read;
    std::vector<std::uint32_t> indexList;
    bool indexEditOpen = false;
    EditMode indexEditMode = Read;
    unsigned int primitiveType;
    std::unique_ptr<PlatformMesh> platform;
    Math::Vector3 boundsMin;
    Math::Vector3 boundsMax;
};
