#pragma once

#include "engine/particles/ParticleMeshModifier.h"
#include "engine/particles/ParticleMeshRecords.h"
#include "platform/math/Vector3.h"

template <class T>
class ParticleFunctionOutput;
template <class T>
class ParticleStorageTyped;

namespace ParticleMesh
{
// Sizes the mesh for the live particles and writes one square quad per particle, centred on its
// position in the plane z = its z, with two triangles; records where each particle's quad sits.
class ModifierQuadBuilder : public Modifier
{
public:
    ModifierQuadBuilder(ParticleFunctionOutput<Math::Vector3>& position, ParticleFunctionOutput<float>& size,
        ParticleStorageTyped<IndexRange>& indexRange);

    void apply(ModifierContext& context) override;

private:
    ParticleFunctionOutput<Math::Vector3>& position;
    ParticleFunctionOutput<float>& size;
    ParticleStorageTyped<IndexRange>& indexRange;
};
}
