#pragma once

#include "engine/render/Mesh.h"

// A mesh whose device buffers have exactly the size of its data (imported models).
class StaticMesh : public Mesh
{
public:
    StaticMesh(unsigned int primitiveType, std::unique_ptr<PlatformMesh> platform);

    StaticMesh* asStatic() override;
};
