/*
 * Implements saving, loading and compilation for the function blocks. Each save and load calls the
 * base first, so "position" comes before the block's own distribution or track elements. Each
 * createRuntime asks the context for the source linked to each input, then hands the context a new
 * run-time function through a unique pointer. It then registers that function's outputs against
 * the block's output connectors so that downstream blocks can find them. The order in which a
 * block asks for its inputs' sources differs by type, and the code below keeps it as written.
 */
#include "engine/particles/BlockFunctions.h"

#include "engine/core/TiXmlExt.h"
#include "engine/particles/ParticleCompileContext.h"
#include "engine/particles/ParticleFunctionArithmetic.h"
#include "engine/particles/ParticleFunctionClamp.h"
#include "engine/particles/ParticleFunctionDistributionTyped.h"
#include "engine/particles/ParticleFunctionInterpTrack.h"
#include "engine/particles/ParticleFunctionJoin.h"
#include "engine/particles/ParticleFunctionSplit.h"
#include "engine/particles/DistributionXml.h"

#include <tinyxml.h>

#include <memory>

using Math::Vector3;

namespace
{
// Two-input blocks ask for their "y" source before their "x" source.
template <class Runtime, class X, class Y, class R>
void compileBinary(const BlockFunctionBinary<X, Y, R>& block, ParticleCompileContext& context)
{
    // The sources are requested y first and then x, but the run-time function still receives them
    // as (x, y).
    ParticleFunctionOutput<Y>& y = context.sourceFor<Y>(block.y);
    ParticleFunctionOutput<X>& x = context.sourceFor<X>(block.x);
    // addFunction returns the function it added, and that function becomes the source served by
    // the block's result connector.
    context.registerSource<R>(block.result, context.addFunction(std::make_unique<Runtime>(x, y)));
}
}

void BlockFunctionDistrib::save(TiXmlElement* element) const
{
    BlockFunction::save(element);
    // The distribution is dereferenced here. The constructor always sets one, and load replaces it
    // with whatever readDistribution returns.
    writeDistribution(*distribution, TiXmlExt::appendChildElement(element, "distribution"));
}

void BlockFunctionDistrib::load(const TiXmlElement* element)
{
    BlockFunction::load(element);
    // The whole distribution object is replaced. The element is looked up before readDistribution
    // runs, so a missing element fails before the assignment.
    distribution = readDistribution<float>(TiXmlExt::childElement(element, "distribution"));
}

void BlockFunctionDistribVector::save(TiXmlElement* element) const
{
    BlockFunction::save(element);
    writeDistribution(*distribution, TiXmlExt::appendChildElement(element, "distribution"));
}

void BlockFunctionDistribVector::load(const TiXmlElement* element)
{
    BlockFunction::load(element);
    distribution = readDistribution<Math::Vector3>(TiXmlExt::childElement(element, "distribution"));
}

void BlockFunctionInterpTrack::save(TiXmlElement* element) const
{
    BlockFunction::save(element);
    // The track writes itself into the element that was just appended.
    track.write(*TiXmlExt::appendChildElement(element, "track"));
}

void BlockFunctionInterpTrack::load(const TiXmlElement* element)
{
    BlockFunction::load(element);
    // The existing track is read in place; it is not replaced.
    track.read(*TiXmlExt::childElement(element, "track"));
}

void BlockFunctionInterpTrack3::save(TiXmlElement* element) const
{
    BlockFunction::save(element);
    trackX.write(*TiXmlExt::appendChildElement(element, "trackX"));
    trackY.write(*TiXmlExt::appendChildElement(element, "trackY"));
    trackZ.write(*TiXmlExt::appendChildElement(element, "trackZ"));
}

void BlockFunctionInterpTrack3::load(const TiXmlElement* element)
{
    BlockFunction::load(element);
    // The tracks are read in X, Y, Z order. If trackY fails, trackX has already taken its new
    // values.
    trackX.read(*TiXmlExt::childElement(element, "trackX"));
    trackY.read(*TiXmlExt::childElement(element, "trackY"));
    trackZ.read(*TiXmlExt::childElement(element, "trackZ"));
}

void BlockFunctionDistrib::createRuntime(ParticleCompileContext& context) const
{
    // The block's distribution pointer goes to the run-time function, which samples it on each
    // evaluation.
    context.registerSource<float>(
        result, context.addFunction(std::make_unique<ParticleFunctionDistributionTyped<float>>(distribution)));
}

void BlockFunctionDistribVector::createRuntime(ParticleCompileContext& context) const
{
    context.registerSource<Vector3>(
        result, context.addFunction(std::make_unique<ParticleFunctionDistributionTyped<Vector3>>(distribution)));
}

void BlockFunctionSplit::createRuntime(ParticleCompileContext& context) const
{
    // A single split function serves all three outputs, so the vector source is requested only
    // once.
    auto& split =
        context.addFunction(std::make_unique<ParticleFunctionSplit>(context.sourceFor<Vector3>(vector)));
    // Each component is registered separately, so x, y and z can each feed different inputs.
    context.registerSource<float>(x, split.outputX());
    context.registerSource<float>(y, split.outputY());
    context.registerSource<float>(z, split.outputZ());
}

void BlockFunctionJoin::createRuntime(ParticleCompileContext& context) const
{
    // Join asks for z, then y, then x, and passes them on in x, y, z order.
    ParticleFunctionOutput<float>& zSource = context.sourceFor<float>(z);
    ParticleFunctionOutput<float>& ySource = context.sourceFor<float>(y);
    ParticleFunctionOutput<float>& xSource = context.sourceFor<float>(x);
    context.registerSource<Vector3>(
        vector, context.addFunction(std::make_unique<ParticleFunctionJoin>(xSource, ySource, zSource)));
}

void BlockFunctionAdd::createRuntime(ParticleCompileContext& context) const
{
    compileBinary<ParticleFunctionAdd<float>>(*this, context);
}

void BlockFunctionSub::createRuntime(ParticleCompileContext& context) const
{
    compileBinary<ParticleFunctionSub<float>>(*this, context);
}

void BlockFunctionMul::createRuntime(ParticleCompileContext& context) const
{
    // Mul takes three explicit types because vector scaling reuses it with mixed types.
    compileBinary<ParticleFunctionMul<float, float, float>>(*this, context);
}

void BlockFunctionDiv::createRuntime(ParticleCompileContext& context) const
{
    compileBinary<ParticleFunctionDiv<float>>(*this, context);
}

void BlockFunctionAddVector::createRuntime(ParticleCompileContext& context) const
{
    compileBinary<ParticleFunctionAdd<Vector3>>(*this, context);
}

void BlockFunctionSubVector::createRuntime(ParticleCompileContext& context) const
{
    compileBinary<ParticleFunctionSub<Vector3>>(*this, context);
}

void BlockFunctionScaleVector::createRuntime(ParticleCompileContext& context) const
{
    // The arguments are a vector times a float, giving a vector. This matches
    // BlockFunctionBinary<Vector3, float, Vector3>, so y is the factor.
    compileBinary<ParticleFunctionMul<Vector3, float, Vector3>>(*this, context);
}

void BlockFunctionClamp::createRuntime(ParticleCompileContext& context) const
{
    // The bounds are whatever the block holds at compile time. A block loaded from a file has 0
    // and 0 here, so the result is 0.
    context.registerSource<float>(
        result,
        context.addFunction(std::make_unique<ParticleFunctionClamp>(context.sourceFor<float>(x), lower, upper)));
}

void BlockFunctionInterpTrack::createRuntime(ParticleCompileContext& context) const
{
    context.registerSource<float>(
        result,
        context.addFunction(std::make_unique<ParticleFunctionInterpTrack>(context.sourceFor<float>(x), track)));
}

void BlockFunctionInterpTrack3::createRuntime(ParticleCompileContext& context) const
{
    // All three tracks are evaluated at the one x source.
    context.registerSource<Vector3>(result, context.addFunction(std::make_unique<ParticleFunctionInterpTrack3>(
                                                context.sourceFor<float>(x), trackX, trackY, trackZ)));
}
