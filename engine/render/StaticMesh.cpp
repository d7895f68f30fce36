/*
 * Hands the primitive type and the device mesh to Mesh; asStatic answers this very object.
 */
#include "engine/render/StaticMesh.h"

#include "engine/render/PlatformMesh.h"

StaticMesh::StaticMesh(unsigned int primitiveType, std::unique_ptr<PlatformMesh> platform)
    : Mesh(primitiveType, std::move(platform))
{
}

StaticMesh* StaticMesh::asStatic()
{
    return this;
}
