/*
 * Compiles the conditional terminator block. It resolves the float sources linked to v2 and v1 and
 * installs a ParticleTerminatorLess as the context's terminator, with v1 as its first operand and
 * v2 as its second.
 */
#include "engine/particles/BlockTerminatorConditional.h"

#include "engine/particles/ParticleCompileContext.h"
#include "engine/particles/ParticleTerminatorLess.h"

#include <memory>

void BlockTerminatorConditional::createRuntime(ParticleCompileContext& context) const
{
    ParticleFunctionOutput<float>& second = context.sourceFor<float>(v2);
    ParticleFunctionOutput<float>& first = context.sourceFor<float>(v1);
    context.setTerminator(std::make_unique<ParticleTerminatorLess>(first, second));
}
