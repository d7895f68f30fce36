/*
 * Declares a reference-counted, non-copyable pairing of a mesh with its material instance, shared
 * through intrusive_ptr (as MeshComponent's list does) rather than duplicated. The getters return
 * raw pointers, valid while the instance lives and null when it was built from null pointers.
 */
#pragma once

#include "engine/core/IntrusivePtrBase.h"

#include <boost/intrusive_ptr.hpp>
#include <boost/noncopyable.hpp>

class MaterialInst;
class Mesh;

// A mesh and the material instance it is drawn with; keeps both alive.
class MeshInst : public virtual IntrusivePtrBase, private boost::noncopyable
{
public:
    MeshInst(const boost::intrusive_ptr<Mesh>& mesh, const boost::intrusive_ptr<MaterialInst>& material);
    ~MeshInst() override;

    Mesh* getMesh() const { return mesh.get(); }
    MaterialInst* getMaterialInst() const { return material.get(); }

private:
    boost::intrusive_ptr<Mesh> mesh;
    boost::intrusive_ptr<MaterialInst> material;
};

boost::intrusive_ptr<MeshInst> createMeshInst(const boost::intrusive_ptr<Mesh>& mesh,
    const boost::intrusive_ptr<MaterialInst>& material);
