/*
 * Converts distributions to and from XML. Reading switches on the element's "type" attribute and
 * builds the matching kind from the child of that name. Writing finds the concrete kind with
 * dynamic_cast and emits the same layout, so each written kind reads back as that kind. The
 * Vector3 forms use x, y and z attributes instead of a value attribute. random_vector nests a
 * float distribution for its length, which is handled by the float functions.
 */
#include "engine/particles/DistributionXml.h"

#include "engine/core/TiXmlExt.h"
#include "engine/particles/DistributionBox.h"
#include "engine/particles/DistributionRandomRange.h"
#include "engine/particles/DistributionRandomVector3.h"

#include <boost/lexical_cast.hpp>
#include <tinyxml.h>

#include <string>

using Math::Vector3;

namespace
{
template <class T>
std::string text(const T& value)
{
    return boost::lexical_cast<std::string>(value);
}

Vector3 readVector(const TiXmlElement* element)
{
    return {TiXmlExt::attribute<float>(element, "x"), TiXmlExt::attribute<float>(element, "y"),
            TiXmlExt::attribute<float>(element, "z")};
}

void writeVector(const Vector3& v, TiXmlElement* element)
{
    element->SetAttribute("x", text(v.x));
    element->SetAttribute("y", text(v.y));
    element->SetAttribute("z", text(v.z));
}

// Reads the "value" attribute of the named child, for example <fixed value="2.5"/> under the
// distribution element.
template <class T>
T readValue(const TiXmlElement* parent, const char* child)
{
    return TiXmlExt::attribute<T>(TiXmlExt::childElement(parent, child), "value");
}

template <class T>
void writeValue(const T& value, TiXmlElement* parent, const char* child)
{
    TiXmlExt::appendChildElement(parent, child)->SetAttribute("value", text(value));
}
}

template <class T>
DistributionPtr<T> readDistribution(const TiXmlElement* element)
{
    const std::string type = TiXmlExt::attribute<std::string>(element, "type");
    if (type == "fixed")
        return new DistributionFixed<T>(readValue<T>(element, "fixed"));
    if (type == "linear_random")
    {
        const TiXmlElement* range = TiXmlExt::childElement(element, "linear_random");
        const T from = readValue<T>(range, "from");
        const T to = readValue<T>(range, "to");
        return new DistributionRandomRange<T>(from, to);
    }
    // Vector type names such as "fixed_vector" are not accepted for scalar types and end here as
    // well.
    throw TiXmlExt::Exception();
}

template <>
DistributionPtr<Vector3> readDistribution<Vector3>(const TiXmlElement* element)
{
    const std::string type = TiXmlExt::attribute<std::string>(element, "type");
    if (type == "fixed_vector")
        return new DistributionFixed<Vector3>(readVector(TiXmlExt::childElement(element, "fixed_vector")));
    // Both corner-based kinds share one layout of a from child and a to child, each with x, y and
    // z. Only the class built from the corners differs.
    if (type == "linear_random_vector" || type == "box_random")
    {
        const TiXmlElement* corners = TiXmlExt::childElement(element, type);
        const Vector3 from = readVector(TiXmlExt::childElement(corners, "from"));
        const Vector3 to = readVector(TiXmlExt::childElement(corners, "to"));
        if (type == "box_random")
            return new DistributionBox(from, to);
        return new DistributionRandomRange<Vector3>(from, to);
    }
    if (type == "random_vector")
    {
        const TiXmlElement* random = TiXmlExt::childElement(element, "random_vector");
        // The length is a full float distribution element, so it may itself be fixed or
        // linear_random.
        return new DistributionRandomVector3(readDistribution<float>(TiXmlExt::childElement(random, "length")));
    }
    throw TiXmlExt::Exception();
}

template <class T>
void writeDistribution(const Distribution<T>& distribution, TiXmlElement* element)
{
    // Only the fixed and range kinds have a scalar form; any other kind raises.
    if (const auto* fixed = dynamic_cast<const DistributionFixed<T>*>(&distribution))
    {
        element->SetAttribute("type", "fixed");
        writeValue(fixed->value, element, "fixed");
    }
    else if (const auto* range = dynamic_cast<const DistributionRandomRange<T>*>(&distribution))
    {
        element->SetAttribute("type", "linear_random");
        TiXmlElement* child = TiXmlExt::appendChildElement(element, "linear_random");
        writeValue(range->from, child, "from");
        writeValue(range->to, child, "to");
    }
    else
        throw TiXmlExt::Exception();
}

template <>
void writeDistribution<Vector3>(const Distribution<Vector3>& distribution, TiXmlElement* element)
{
    // Shared writer for the two corner-based kinds, which differ only in the type name.
    const auto corners = [element](const char* type, const Vector3& from, const Vector3& to) {
        element->SetAttribute("type", type);
        TiXmlElement* child = TiXmlExt::appendChildElement(element, type);
        writeVector(from, TiXmlExt::appendChildElement(child, "from"));
        writeVector(to, TiXmlExt::appendChildElement(child, "to"));
    };
    // dynamic_cast also matches subclasses, so a class derived from one of these kinds is written
    // as that kind.
    if (const auto* fixed = dynamic_cast<const DistributionFixed<Vector3>*>(&distribution))
    {
        element->SetAttribute("type", "fixed_vector");
        writeVector(fixed->value, TiXmlExt::appendChildElement(element, "fixed_vector"));
    }
    else if (const auto* range = dynamic_cast<const DistributionRandomRange<Vector3>*>(&distribution))
        corners("linear_random_vector", range->from, range->to);
    else if (const auto* box = dynamic_cast<const DistributionBox*>(&distribution))
        corners("box_random", box->from, box->to);
    else if (const auto* random = dynamic_cast<const DistributionRandomVector3*>(&distribution))
    {
        element->SetAttribute("type", "random_vector");
        TiXmlElement* child = TiXmlExt::appendChildElement(element, "random_vector");
        writeDistribution(*random->length, TiXmlExt::appendChildElement(child, "length"));
    }
    else
        throw TiXmlExt::Exception();
}

// These scalar instantiations and the Vector3 specializations above are the only forms other files
// can call.
template DistributionPtr<float> readDistribution<float>(const TiXmlElement*);
template DistributionPtr<double> readDistribution<double>(const TiXmlElement*);
template DistributionPtr<unsigned int> readDistribution<unsigned int>(const TiXmlElement*);
template void writeDistribution<float>(const Distribution<float>&, TiXmlElement*);
template void writeDistribution<double>(const Distribution<double>&, TiXmlElement*);
template void writeDistribution<unsigned int>(const Distribution<unsigned int>&, TiXmlElement*);
