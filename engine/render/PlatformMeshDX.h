#pragma once

#include "engine/render/PlatformMesh.h"
#include "engine/render/RenderSystemDXCallback.h"

#include <cstdint>
#include <memory>

namespace Gfx
{
class IndexBuffer;
class VertexBuffer;
}

// The device buffers of a mesh: a flexible-vertex-format vertex buffer built from the streams that
// are present, and a 16- or 32-bit index buffer. Buffers of dynamic meshes live in the device's
// default pool, so they are released when the device is lost and rebuilt after its reset.
class PlatformMeshDX : public PlatformMesh, public RenderSystemDXCallback
{
public:
    struct VertexLayout
    {
        std::uint32_t fvf = 0;
        unsigned int stride = 0;
    };

    PlatformMeshDX();
    ~PlatformMeshDX() override;

    void draw(Mesh& mesh) override;
    void uploadVertices(Mesh& mesh) override;
    void uploadIndices(Mesh& mesh) override;

    void onDeviceLost() override;
    void onDeviceReset() override;

    // The vertex format and size of the mesh's streams as they stand.
    static VertexLayout layoutOf(const Mesh& mesh);

    const VertexLayout& getLayout() const { return layout; }
    const std::shared_ptr<Gfx::VertexBuffer>& getVertexBuffer() const { return vertexBuffer; }
    const std::shared_ptr<Gfx::IndexBuffer>& getIndexBuffer() const { return indexBuffer; }

private:
    void writeVertices(const Mesh& mesh, std::uint8_t* out) const;

    std::shared_ptr<Gfx::VertexBuffer> vertexBuffer;
    std::shared_ptr<Gfx::IndexBuffer> indexBuffer;
    VertexLayout layout;
    Mesh* uploadedMesh = nullptr;
};
