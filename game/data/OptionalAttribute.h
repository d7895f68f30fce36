#pragma once

#include "engine/core/TiXmlExt.h"

#include <boost/optional.hpp>

#include <tinyxml.h>

namespace Gamecore
{
// An attribute the data files may leave out. When it is there it must convert like a required one
// (TiXmlExt::ConversionException otherwise): a typo in a number is an error of the element, never a
// silent 0.
template <class T>
boost::optional<T> optionalAttribute(const TiXmlElement* element, const char* name)
{
    if (!element->Attribute(name))
        return boost::none;
    return TiXmlExt::attribute<T>(element, name);
}

template <class T>
T optionalAttribute(const TiXmlElement* element, const char* name, T fallback)
{
    return element->Attribute(name) ? TiXmlExt::attribute<T>(element, name) : fallback;
}
}
