/*
 * Builds mesh instances that hold counted references to their mesh and material instance;
 * createMeshInst hands each new one straight to an intrusive_ptr so it starts counted.
 */
#include "engine/render/MeshInst.h"

#include "engine/render/MaterialInst.h"
#include "engine/render/Mesh.h"

MeshInst::MeshInst(const boost::intrusive_ptr<Mesh>& mesh, const boost::intrusive_ptr<MaterialInst>& material)
    : mesh(mesh), material(material)
{
}

MeshInst::~MeshInst() = default;

boost::intrusive_ptr<MeshInst> createMeshInst(const boost::intrusive_ptr<Mesh>& mesh,
    const boost::intrusive_ptr<MaterialInst>& material)
{
    return boost::intrusive_ptr<MeshInst>(new MeshInst(mesh, material));
}
