#include "engine/particles/BlockModifiers.h"

#include "engine/core/TiXmlExt.h"

#include <boost/lexical_cast.hpp>
#include <tinyxml.h>

#include <cstdio>
#include <string>

namespace
{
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
    if (g->Attribute("value"))
        gravity = {0.0f, -TiXmlExt::attribute<float>(g, "value"), 0.0f};
    else
        gravity = {TiXmlExt::attribute<float>(g, "x"), TiXmlExt::attribute<float>(g, "y"),
                   TiXmlExt::attribute<float>(g, "z")};
}
