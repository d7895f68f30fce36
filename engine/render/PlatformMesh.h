#pragma once

class Mesh;

// The device side of a mesh: the buffers that hold a copy of its streams for drawing. Owned by the
// mesh; made together with it by the render system.
class PlatformMesh
{
public:
    virtual ~PlatformMesh() = default;

    virtual void draw(Mesh& mesh) = 0;
    virtual void uploadVertices(Mesh& mesh) = 0;
    virtual void uploadIndices(Mesh& mesh) = 0;
};
