#pragma once

#include "engine/core/IntrusivePtrBase.h"
#include "engine/particles/ParticleCursor.h"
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
    // The emitter's live list: its first slot, the link of every slot (-1 ends the list; one entry
    // per slot, so its size is the pool capacity) and the number of live particles.
    int liveHead = -1;
    const std::vector<int>* next = nullptr;
    unsigned int liveCount = 0;
    float alpha = 1.0f;
    DynamicMesh* mesh = nullptr;
    Mesh::VertexData* vertices = nullptr;
    std::vector<std::uint32_t>* indices = nullptr;

    std::size_t capacity() const { return next ? next->size() : 0; }

    // Calls visit(cursor, k) for the live particles newest first, k counting them from 0. The walk
    // stops after liveCount particles, so a mesh sized for them is never overrun.
    template <class Visit>
    void forEachParticle(Visit&& visit) const
    {
        ParticleCursor cursor;
        cursor.emitter = emitter;
        cursor.current = liveHead;
        for (unsigned int k = 0; k < liveCount && cursor.current >= 0 &&
                                 static_cast<std::size_t>(cursor.current) < capacity();
             ++k)
        {
            visit(cursor, k);
            cursor.previous = cursor.current;
            cursor.current = (*next)[static_cast<std::size_t>(cursor.current)];
        }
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
