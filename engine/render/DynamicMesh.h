#pragma once

#include "engine/render/Mesh.h"

// A mesh rebuilt often (quads, text, particles): its device buffers only grow, to the largest size
// seen plus a growth percentage, so that rebuilding it does not re-create buffers.
class DynamicMesh : public Mesh
{
public:
    DynamicMesh(unsigned int primitiveType, std::unique_ptr<PlatformMesh> platform);

    DynamicMesh* asDynamic() override;

    unsigned int vertexCapacity = 0;
    unsigned int vertexGrowth = 0;    // percent
    unsigned int indexCapacity = 0;
    unsigned int indexGrowth = 0;     // percent
};
