#pragma once

#include "engine/core/IntrusivePtrBase.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/render/Mesh.h"

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <vector>

class DynamicMesh;

namespace ParticleMesh
{
// What a mesh modifier works on while the particle mesh is rebuilt: the live particles of the
// emitter, the component's drawn alpha, and the open vertex and index edits of the mesh.
struct ModifierContext
{
    ParticleEmitter* emitter = nullptr;
    float alpha = 1.0f;
    DynamicMesh* mesh = nullptr;
    Mesh::VertexData* vertices = nullptr;
    std::vector<std::uint32_t>* indices = nullptr;

    // Calls visit(cursor, k) for the live particles newest first, k counting them from 0.
    template <class Visit>
    void forEachParticle(Visit&& visit) const
    {
        const unsigned int count = emitter->liveCount();
        ParticleCursor cursor = emitter->first();
        for (unsigned int k = 0; k < count && cursor.current >= 0; ++k, emitter->advance(cursor))
            visit(cursor, k);
    }
};

// One step of turning live particles into drawable quads; the component applies its modifiers in
// order every time it is drawn.
class Modifier : public virtual IntrusivePtrBase
{
public:
    Modifier() = default;
    Modifier(const Modifier&) = delete;
    Modifier& operator=(const Modifier&) = delete;

    virtual void apply(ModifierContext& context) = 0;
};

typedef boost::intrusive_ptr<Modifier> ModifierPtr;
}
