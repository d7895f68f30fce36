/*
 * Reads values back from an XML element tree by moving a cursor over the children of the current
 * parent element. Each value call takes the element under the cursor, reads its "value" attribute
 * and moves on. A nested object swaps parent and cursor for that element's children while its
 * serialize runs, then restores them, on exceptions too. Numbers are parsed strictly in the
 * classic locale and fall back to zero.
 */
#include "engine/core/SerializeArchiveXmlLoading.h"

#include "engine/core/Serializable.h"
#include "engine/core/TiXmlExt.h"

#include <tinyxml.h>

#include <locale>
#include <sstream>

namespace
{
// The whole text must be one number in the classic locale; white space or trailing characters fail.
// A failed conversion gives 0: a damaged value must not stop the rest of the archive from loading.
template <class N>
N parseNumber(const std::string& text)
{
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    // Without white-space skipping, a leading space makes the read fail, so " 1" loads as 0.
    in.unsetf(std::ios::skipws);
    N value{};
    in >> value;
    // Reaching the end of the stream means every character was used; "12x" leaves 'x' behind and
    // gives 0.
    if (in.fail() || in.peek() != std::char_traits<char>::eof())
        return N{};
    return value;
}
}

SerializeArchiveXmlLoading::SerializeArchiveXmlLoading(const TiXmlElement* element)
    : parent(element)
    , cursor(element->FirstChildElement())
{
}

const TiXmlElement* SerializeArchiveXmlLoading::next(const char* expectedTag) const
{
    // The expected tag only goes into the exception; the element's own tag is never compared with
    // it.
    if (!cursor)
        throw TiXmlExt::ElementException(parent->ValueStr(), expectedTag);
    return cursor;
}

std::string SerializeArchiveXmlLoading::readValue(const char* expectedTag)
{
    const TiXmlElement* element = next(expectedTag);
    const std::string* value = element->Attribute(std::string("value"));
    if (!value)
        throw TiXmlExt::AttributeException(element->ValueStr(), "value");
    // The cursor moves only after the attribute was found.
    cursor = element->NextSiblingElement();
    return *value;
}

void SerializeArchiveXmlLoading::skip()
{
    // Skipping needs an element to be left, so skipping past the end throws like a read.
    cursor = next("serializable")->NextSiblingElement();
}

SerializeArchive& SerializeArchiveXmlLoading::operator%(Serializable& object)
{
    const TiXmlElement* element = next("serializable");
    // Saving the outer parent and the element after the nested one lets reading resume there,
    // however many children the nested serialize actually read.
    const TiXmlElement* outerParent = parent;
    const TiXmlElement* following = element->NextSiblingElement();
    parent = element;
    cursor = element->FirstChildElement();
    try
    {
        object.serialize(*this);
    }
    catch (...)
    {
        // A caller that catches finds the archive back at the outer level, past the nested
        // element.
        parent = outerParent;
        cursor = following;
        throw;
    }
    parent = outerParent;
    cursor = following;
    return *this;
}

SerializeArchive& SerializeArchiveXmlLoading::operator%(std::string& value)
{
    value = readValue("string");
    return *this;
}

SerializeArchive& SerializeArchiveXmlLoading::operator%(double& value)
{
    value = parseNumber<double>(readValue("double"));
    return *this;
}

SerializeArchive& SerializeArchiveXmlLoading::operator%(float& value)
{
    value = parseNumber<float>(readValue("float"));
    return *this;
}

SerializeArchive& SerializeArchiveXmlLoading::operator%(unsigned int& value)
{
    value = parseNumber<unsigned int>(readValue("uint"));
    return *this;
}

SerializeArchive& SerializeArchiveXmlLoading::operator%(int& value)
{
    value = parseNumber<int>(readValue("int"));
    return *this;
}

SerializeArchive& SerializeArchiveXmlLoading::operator%(bool& value)
{
    const std::string text = readValue("bool");
    // Any text other than "1", "true" included, loads as false.
    value = text == "1";
    return *this;
}
