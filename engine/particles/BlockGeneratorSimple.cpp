/*
 * Moves a simple generator block's three distributions between its XML element and the run-time
 * generator. save appends them after the base block's data and load reads them back from the same
 * element. createRuntime passes the same distribution pointers to a new ParticleGeneratorSimple,
 * which it installs as the context's generator.
 */
#include "engine/particles/BlockGeneratorSimple.h"

#include "engine/core/TiXmlExt.h"
#include "engine/particles/DistributionXml.h"
#include "engine/particles/ParticleCompileContext.h"
#include "engine/particles/ParticleGeneratorSimple.h"

#include <tinyxml.h>

#include <memory>

void BlockGeneratorSimple::save(TiXmlElement* element) const
{
    BlockGenerator::save(element);
    writeDistribution(*phaseDistribution, TiXmlExt::appendChildElement(element, "phase_distribution"));
    writeDistribution(*intervalDistribution, TiXmlExt::appendChildElement(element, "time_distribution"));
    writeDistribution(*burstDistribution, TiXmlExt::appendChildElement(element, "burst_distribution"));
}

void BlockGeneratorSimple::load(const TiXmlElement* element)
{
    BlockGenerator::load(element);
    // An absent phase element gives a fixed 0, so the first burst is not delayed. The time and
    // burst elements are required.
    if (const TiXmlElement* phase = element->FirstChildElement("phase_distribution"))
        phaseDistribution = readDistribution<float>(phase);
    else
        phaseDistribution = new DistributionFixed<float>(0.0f);
    intervalDistribution = readDistribution<double>(TiXmlExt::childElement(element, "time_distribution"));
    burstDistribution = readDistribution<unsigned int>(TiXmlExt::childElement(element, "burst_distribution"));
}

void BlockGeneratorSimple::createRuntime(ParticleCompileContext& context) const
{
    // The generator receives the block's own intrusive pointers, so the block and its run-time
    // generator share one set of distribution objects.
    context.setGenerator(
        std::make_unique<ParticleGeneratorSimple>(phaseDistribution, intervalDistribution, burstDistribution));
}
