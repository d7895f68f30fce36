/*
 * Serializes the typed parameter blocks and compiles them into run-time parameters. Each
 * createRuntime adds one parameter to the context and registers it as the source behind the
 * block's value output. The typed block also registers it as the storage that modifiers linked to
 * its input write into; the spawn-position block skips that step.
 */
#include "engine/particles/BlockParameterTyped.h"

#include "engine/core/TiXmlExt.h"
#include "engine/particles/ParticleCompileContext.h"
#include "engine/particles/ParticleParameterSpawnGlobalPosition.h"
#include "engine/particles/ParticleParameterTypedSimple.h"
#include "engine/particles/DistributionXml.h"

#include <tinyxml.h>

#include <memory>

template <class T>
void BlockParameterTyped<T>::save(TiXmlElement* element) const
{
    BlockParameter::save(element);
    // The flag is stored as "1" or "0", and loading treats any nonzero integer as set.
    TiXmlExt::appendChildElement(element, "burstCollective")->SetAttribute("value", burstCollective ? "1" : "0");
    writeDistribution(*distribution, TiXmlExt::appendChildElement(element, "distribution"));
}

template <class T>
void BlockParameterTyped<T>::load(const TiXmlElement* element)
{
    BlockParameter::load(element);
    burstCollective = TiXmlExt::attribute<int>(TiXmlExt::childElement(element, "burstCollective"), "value") != 0;
    distribution = readDistribution<T>(TiXmlExt::childElement(element, "distribution"));
}

template <class T>
void BlockParameterTyped<T>::createRuntime(ParticleCompileContext& context) const
{
    auto& parameter =
        context.addParameter(std::make_unique<ParticleParameterTypedSimple<T>>(distribution, burstCollective));
    context.registerSource<T>(valueOutput, parameter);
    context.registerStorage<T>(modifierInput, parameter);
}

// Only the float and Vector3 forms are built here, matching the extern declarations in the header.
template class BlockParameterTyped<float>;
template class BlockParameterTyped<Math::Vector3>;

void BlockParameterSpawnGlobalPosition::createRuntime(ParticleCompileContext& context) const
{
    auto& parameter = context.addParameter(std::make_unique<ParticleParameterSpawnGlobalPosition>(*context.emitter()));
    context.registerSource<Math::Vector3>(valueOutput, parameter);
}
