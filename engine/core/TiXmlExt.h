#pragma once

#include <boost/lexical_cast/bad_lexical_cast.hpp>
#include <tinyxml.h>

#include <cstddef>
#include <string>

// Typed access to XML documents: what a file must contain is asked for with a throwing accessor,
// what it may contain with a defaulting one. Readers catch TiXmlExt::Exception per element or per
// file and go on.
namespace TiXmlExt
{
// Parses a text into the document; answers whether it parsed without error. Every reader hands its text
// to TinyXML through here: TinyXML walks a terminated text and in UTF-8 steps over a whole sequence from
// its lead byte, so a text that ends inside a sequence would step over the terminator and go on reading
// what lies behind it. The text is parsed from a copy followed by more zero bytes than any step can skip.
bool parse(TiXmlDocument& document, const char* text, std::size_t length, TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING);
bool parse(TiXmlDocument& document, const std::string& text, TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING);
// A terminated text.
bool parse(TiXmlDocument& document, const char* text, TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING);

// The base of every data-file error. It carries no text: readers compose one from the names that
// the subclasses carry if they need it.
class Exception
{
public:
    virtual ~Exception() = default;
};

// A required attribute is missing.
class AttributeException : public Exception
{
public:
    AttributeException(std::string elementName, std::string attributeName);

    std::string elementName;
    std::string attributeName;
};

// A required child element is missing.
class ElementException : public Exception
{
public:
    ElementException(std::string parentName, std::string childName);

    std::string parentName;
    std::string childName;
};

// A required attribute's text does not convert completely to the asked type. It is also a
// boost::bad_lexical_cast, so handlers of failed conversions catch it as well.
class ConversionException : public Exception, public boost::bad_lexical_cast
{
public:
    ConversionException(std::string elementName, std::string attributeName, std::string value);

    std::string elementName;
    std::string attributeName;
    std::string value;
};

// The attribute converted to T: std::string (as written), int, unsigned int (no minus sign, so "-1"
// fails instead of wrapping round), float, double, bool ("1" or "0" only). Throws AttributeException when the
// attribute is missing, ConversionException when its whole text does not convert (an empty text
// converts only to a string).
template <class T>
T attribute(const TiXmlElement* element, const std::string& name);

template <> std::string attribute<std::string>(const TiXmlElement* element, const std::string& name);
template <> int attribute<int>(const TiXmlElement* element, const std::string& name);
template <> unsigned int attribute<unsigned int>(const TiXmlElement* element, const std::string& name);
template <> float attribute<float>(const TiXmlElement* element, const std::string& name);
template <> double attribute<double>(const TiXmlElement* element, const std::string& name);
template <> bool attribute<bool>(const TiXmlElement* element, const std::string& name);

// The attribute's text, or the default when it is missing. Never throws.
std::string attributeOrDefault(const TiXmlElement* element, const std::string& name, const std::string& defaultValue);

// The first child element with the tag; throws ElementException (parent's tag, tag) when there is none.
TiXmlElement* childElement(TiXmlElement* parent, const std::string& tag);
const TiXmlElement* childElement(const TiXmlElement* parent, const std::string& tag);

// The next sibling with this element's tag, or null after the last one.
TiXmlElement* nextSiblingElement(TiXmlElement* element);
const TiXmlElement* nextSiblingElement(const TiXmlElement* element);

// Appends a new empty element with the tag as the parent's last child and returns it.
TiXmlElement* appendChildElement(TiXmlElement* parent, const std::string& tag);
}
