/*
 * Wraps TinyXML with throwing accessors and a guarded parse. parse copies the input into a
 * zero-padded buffer and refuses text nested too deep before TinyXML's recursive parser sees it.
 * The typed attribute readers throw AttributeException when the attribute is missing and
 * ConversionException when its text does not convert, and child lookups throw ElementException, so
 * bad data fails in one way callers can catch.
 */
#include "engine/core/TiXmlExt.h"

#include "engine/core/TiXmlNesting.h"

#include <boost/lexical_cast.hpp>
#include <tinyxml.h>

#include <cstring>
#include <utility>
#include <vector>

namespace TiXmlExt
{
AttributeException::AttributeException(std::string elementName, std::string attributeName)
    : elementName(std::move(elementName)), attributeName(std::move(attributeName))
{
}

ElementException::ElementException(std::string parentName, std::string childName)
    : parentName(std::move(parentName)), childName(std::move(childName))
{
}

ConversionException::ConversionException(std::string elementName, std::string attributeName, std::string value)
    : elementName(std::move(elementName)), attributeName(std::move(attributeName)), value(std::move(value))
{
}

namespace
{
// The longest step TinyXML takes from one byte is a four-byte UTF-8 sequence; a byte-order mark is
// looked at three bytes ahead.
const std::size_t zeroPadding = 8;

const char* requiredText(const TiXmlElement* element, const std::string& name)
{
    const char* text = element->Attribute(name.c_str());
    if (!text)
        throw AttributeException(element->ValueStr(), name);
    return text;
}

template <class T>
T converted(const TiXmlElement* element, const std::string& name)
{
    const char* text = requiredText(element, name);
    try
    {
        // lexical_cast must consume the whole text, so "12x" or " 12" throws and becomes a
        // ConversionException naming the element, attribute and text.
        return boost::lexical_cast<T>(text);
    }
    catch (const boost::bad_lexical_cast&)
    {
        throw ConversionException(element->ValueStr(), name, text);
    }
}
} // namespace

bool parse(TiXmlDocument& document, const char* text, std::size_t length, TiXmlEncoding encoding)
{
    // The zero fill ends the copy even when the input has no terminator, and TinyXML's look-ahead
    // past the last byte reads only zeros.
    std::vector<char> padded(length + zeroPadding, '\0');
    // Empty input copies nothing, so a null pointer with length 0 never reaches memcpy.
    if (length > 0)
        std::memcpy(padded.data(), text, length);
    // TinyXML parses by recursion: a text nested too deep is refused before it reads it, like any text
    // it cannot read, leaving an empty document with an error.
    if (nestsDeeperThan(padded.data(), maxNesting, encoding))
    {
        document.Clear();
        // Setting the error makes the refusal look like any TinyXML parse failure to callers that
        // check Error().
        document.SetError(TiXmlBase::TIXML_ERROR_PARSING_ELEMENT, nullptr, nullptr, encoding);
        return false;
    }
    document.Parse(padded.data(), nullptr, encoding);
    return !document.Error();
}

bool parse(TiXmlDocument& document, const std::string& text, TiXmlEncoding encoding)
{
    return parse(document, text.data(), text.size(), encoding);
}

bool parse(TiXmlDocument& document, const char* text, TiXmlEncoding encoding)
{
    return parse(document, text, std::strlen(text), encoding);
}

template <>
std::string attribute<std::string>(const TiXmlElement* element, const std::string& name)
{
    return requiredText(element, name);
}

template <>
int attribute<int>(const TiXmlElement* element, const std::string& name)
{
    return converted<int>(element, name);
}

template <>
unsigned int attribute<unsigned int>(const TiXmlElement* element, const std::string& name)
{
    // The stream conversion accepts a minus sign and wraps "-1" round to the largest value, which would
    // turn a mistyped count into a huge one.
    const char* text = requiredText(element, name);
    if (std::string(text).find('-') != std::string::npos)
        throw ConversionException(element->ValueStr(), name, text);
    return converted<unsigned int>(element, name);
}

template <>
float attribute<float>(const TiXmlElement* element, const std::string& name)
{
    return converted<float>(element, name);
}

template <>
double attribute<double>(const TiXmlElement* element, const std::string& name)
{
    return converted<double>(element, name);
}

template <>
bool attribute<bool>(const TiXmlElement* element, const std::string& name)
{
    // Only "1" and "0" are accepted; "true" or "yes" throw.
    const std::string text = requiredText(element, name);
    if (text == "1")
        return true;
    if (text == "0")
        return false;
    throw ConversionException(element->ValueStr(), name, text);
}

std::string attributeOrDefault(const TiXmlElement* element, const std::string& name, const std::string& defaultValue)
{
    const char* text = element->Attribute(name.c_str());
    // The default is used only when the attribute is missing; an empty attribute comes back as an
    // empty string.
    return text ? std::string(text) : defaultValue;
}

TiXmlElement* childElement(TiXmlElement* parent, const std::string& tag)
{
    // The non-const form reuses the const lookup; casting back is valid because parent itself is
    // non-const.
    return const_cast<TiXmlElement*>(childElement(static_cast<const TiXmlElement*>(parent), tag));
}

const TiXmlElement* childElement(const TiXmlElement* parent, const std::string& tag)
{
    // Only the first child with the tag is returned; later ones are reached through
    // nextSiblingElement.
    const TiXmlElement* child = parent->FirstChildElement(tag.c_str());
    if (!child)
        throw ElementException(parent->ValueStr(), tag);
    return child;
}

TiXmlElement* nextSiblingElement(TiXmlElement* element)
{
    // Moves to the next sibling with the same tag, skipping siblings with other tags, and gives
    // null after the last one.
    return element->NextSiblingElement(element->Value());
}

const TiXmlElement* nextSiblingElement(const TiXmlElement* element)
{
    return element->NextSiblingElement(element->Value());
}

TiXmlElement* appendChildElement(TiXmlElement* parent, const std::string& tag)
{
    // InsertEndChild adds a copy of the temporary element, so the pointer returned is the copy
    // owned by parent.
    return parent->InsertEndChild(TiXmlElement(tag))->ToElement();
}
}
