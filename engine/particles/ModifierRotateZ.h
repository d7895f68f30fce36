#pragma once

#include "engine/particles/ParticleMeshModifier.h"
#include "engine/particles/ParticleMeshRecords.h"
#include "platform/math/Vector3.h"

template <class T>
class ParticleFunctionOutput;

namespace ParticleMesh
{
// Turns every particle's quad about the z axis through the particle's position by its rotation in
// degrees (counter-clockwise with y up).
class ModifierRotateZ : public Modifier
{
public:
    ModifierRotateZ(ParticleFunctionOutput<IndexRange>& indexRange, ParticleFunctionOutput<Math::Vector3>& position,
        ParticleFunctionOutput<float>& rotation);

    void apply(ModifierContext& context) override;

private:
    ParticleFunctionOutput<IndexRange>& indexRange;
    ParticleFunctionOutput<Math::Vector3>& position;
    ParticleFunctionOutput<float>& rotation;
};
}
