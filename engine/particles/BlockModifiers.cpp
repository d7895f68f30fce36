/*
 * Reads and writes the settings of the modifier blocks and turns each block into its run-time
 * modifier. Saving and loading first delegate to BlockModifier for the common data, then append or
 * read the block's own child element. createRuntime asks the compile context for the storage
 * behind the block's output link and the function outputs behind its input links. It then adds a
 * modifier that reads those sources and writes that storage.
 */
#include "engine/particles/BlockModifiers.h"

#include "engine/core/TiXmlExt.h"
#include "engine/particles/ParticleCompileContext.h"
#include "engine/particles/ParticleModifiers.h"

#include <boost/lexical_cast.hpp>
#include <tinyxml.h>

#include <cstdio>
#include <memory>
#include <string>

namespace
{
// Formats with six fixed decimals, so -9.8f is written as "-9.800000". Any part finer than 1e-6 is
// lost on saving.
std::string sixDecimals(float value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", static_cast<double>(value));
    return text;
}
}

void BlockModifierLinearAddition::save(TiXmlElement* element) const
{
    BlockModifier::save(element);
    TiXmlExt::appendChildElement(element, "speed")->SetAttribute("value", boost::lexical_cast<std::string>(speed));
}

void BlockModifierLinearAddition::load(const TiXmlElement* element)
{
    BlockModifier::load(element);
    // A missing speed element leaves speed unchanged, which is 1 for a new block.
    if (const TiXmlElement* speedElement = element->FirstChildElement("speed"))
        speed = TiXmlExt::attribute<float>(speedElement, "value");
}

void BlockModifierGravity::save(TiXmlElement* element) const
{
    BlockModifier::save(element);
    TiXmlElement* g = TiXmlExt::appendChildElement(element, "gravity");
    g->SetAttribute("x", sixDecimals(gravity.x));
    g->SetAttribute("y", sixDecimals(gravity.y));
    g->SetAttribute("z", sixDecimals(gravity.z));
}

void BlockModifierGravity::load(const TiXmlElement* element)
{
    BlockModifier::load(element);
    const TiXmlElement* g = TiXmlExt::childElement(element, "gravity");
    // The one-number form gives the strength of a downward pull, so value 9.8 becomes (0, -9.8,
    // 0). When both forms are present, value wins and x, y and z are ignored.
    if (g->Attribute("value"))
        gravity = {0.0f, -TiXmlExt::attribute<float>(g, "value"), 0.0f};
    else
        gravity = {TiXmlExt::attribute<float>(g, "x"), TiXmlExt::attribute<float>(g, "y"),
                   TiXmlExt::attribute<float>(g, "z")};
}

void BlockModifierLinearAddition::createRuntime(ParticleCompileContext& context) const
{
    // The target is the storage of the parameter whose modifier input this block's output feeds.
    // The source is whatever is linked to the value input.
    ParticleStorageTyped<float>& target = context.storageFor<float>(changedValue);
    ParticleFunctionOutput<float>& source = context.sourceFor<float>(value);
    context.addModifier(std::make_unique<ParticleModifierLinearAddition>(source, target, speed));
}

void BlockModifierVelocityMove::createRuntime(ParticleCompileContext& context) const
{
    ParticleStorageTyped<Math::Vector3>& target = context.storageFor<Math::Vector3>(result);
    ParticleFunctionOutput<Math::Vector3>& velocitySource = context.sourceFor<Math::Vector3>(velocity);
    ParticleFunctionOutput<Math::Vector3>& positionSource = context.sourceFor<Math::Vector3>(position);
    context.addModifier(std::make_unique<ParticleModifierVelocityMove>(positionSource, velocitySource, target));
}

void BlockModifierGravity::createRuntime(ParticleCompileContext& context) const
{
    ParticleStorageTyped<Math::Vector3>& target = context.storageFor<Math::Vector3>(result);
    ParticleFunctionOutput<Math::Vector3>& velocitySource = context.sourceFor<Math::Vector3>(velocity);
    context.addModifier(std::make_unique<ParticleModifierGravity>(velocitySource, target, gravity));
}
