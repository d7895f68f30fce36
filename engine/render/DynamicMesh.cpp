/*
 * Lets code holding a Mesh reach the growth capacities through asDynamic, which answers the mesh
 * itself.
 */
#include "engine/render/DynamicMesh.h"

#include "engine/render/PlatformMesh.h"

DynamicMesh::DynamicMesh(unsigned int primitiveType, std::unique_ptr<PlatformMesh> platform)
    : Mesh(primitiveType, std::move(platform))
{
}

DynamicMesh* DynamicMesh::asDynamic()
{
    return this;
}
