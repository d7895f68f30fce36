#include "engine/particles/BlockFunctions.h"

#include "engine/core/TiXmlExt.h"
#include "engine/particles/DistributionXml.h"

#include <tinyxml.h>

void BlockFunctionDistrib::save(TiXmlElement* element) const
{
    BlockFunction::save(element);
    writeDistribution(*distribution, TiXmlExt::appendChildElement(element, "distribution"));
}

void BlockFunctionDistrib::load(const TiXmlElement* element)
{
    BlockFunction::load(element);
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
    track.write(*TiXmlExt::appendChildElement(element, "track"));
}

void BlockFunctionInterpTrack::load(const TiXmlElement* element)
{
    BlockFunction::load(element);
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
    trackX.read(*TiXmlExt::childElement(element, "trackX"));
    trackY.read(*TiXmlExt::childElement(element, "trackY"));
    trackZ.read(*TiXmlExt::childElement(element, "trackZ"));
}
