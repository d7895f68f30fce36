#pragma once

#include "engine/particles/ParticleMeshModifier.h"
#include "engine/particles/ParticleMeshRecords.h"
#include "platform/math/Vector3.h"

#include <cstdint>

template <class T>
class ParticleFunctionOutput;

namespace ParticleMesh
{
// Colours every vertex of a particle's quad with its rgb and alpha, each clamped to [0, 1], the
// alpha scaled by the component's drawn alpha; the vertex colour stream is switched on first.
class ModifierColorApplier : public Modifier
{
public:
    ModifierColorApplier(ParticleFunctionOutput<IndexRange>& indexRange, ParticleFunctionOutput<Math::Vector3>& rgb,
        ParticleFunctionOutput<float>& alpha);

    void apply(ModifierContext& context) override;

    // The ARGB word (0xAARRGGBB) of a colour, each channel clamped to [0, 1] and truncated from x 255.
    static std::uint32_t colorWord(const Math::Vector3& rgb, float alpha);

private:
    ParticleFunctionOutput<IndexRange>& indexRange;
    ParticleFunctionOutput<Math::Vector3>& rgb;
    ParticleFunctionOutput<float>& alpha;
};
}
