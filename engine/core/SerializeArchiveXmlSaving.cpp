/*
 * Writes values into an XML element tree by appending one child element per value under the cursor
 * element. Numbers are formatted in the classic locale so the text does not depend on the user's
 * locale, and floating values get enough digits to read back exactly. A nested object moves the
 * cursor to a new "serializable" child while its serialize runs, then puts it back.
 */
#include "engine/core/SerializeArchiveXmlSaving.h"

#include "engine/core/Serializable.h"
#include "engine/core/TiXmlExt.h"

#include <tinyxml.h>

#include <locale>
#include <sstream>

namespace
{
// General notation with enough significant digits that the text reads back to the same bits.
template <class F>
std::string formatFloat(F value, int digits)
{
    std::ostringstream out;
    // The classic locale keeps '.' as the decimal point and adds no digit grouping, which matches
    // the loader's classic-locale parse.
    out.imbue(std::locale::classic());
    out.precision(digits);
    out << value;
    return out.str();
}

template <class I>
std::string formatInteger(I value)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}
}

SerializeArchiveXmlSaving::SerializeArchiveXmlSaving(TiXmlElement* element)
    : cursor(element)
{
}

void SerializeArchiveXmlSaving::writeValue(const char* tag, const std::string& text)
{
    TiXmlElement* element = TiXmlExt::appendChildElement(cursor, tag);
    element->SetAttribute("value", text);
}

SerializeArchive& SerializeArchiveXmlSaving::operator%(Serializable& object)
{
    TiXmlElement* parent = cursor;
    // Moving the cursor into the new element makes the nested object's values its children.
    cursor = TiXmlExt::appendChildElement(parent, "serializable");
    try
    {
        object.serialize(*this);
    }
    catch (...)
    {
        // The partly written element stays in the tree; only the cursor is put back.
        cursor = parent;
        throw;
    }
    cursor = parent;
    return *this;
}

SerializeArchive& SerializeArchiveXmlSaving::operator%(std::string& value)
{
    writeValue("string", value);
    return *this;
}

SerializeArchive& SerializeArchiveXmlSaving::operator%(double& value)
{
    // With default formatting, precision counts significant digits; 17 is enough to round-trip any
    // IEEE double.
    writeValue("double", formatFloat(value, 17));
    return *this;
}

SerializeArchive& SerializeArchiveXmlSaving::operator%(float& value)
{
    // 9 significant digits round-trip any IEEE float.
    writeValue("float", formatFloat(value, 9));
    return *this;
}

SerializeArchive& SerializeArchiveXmlSaving::operator%(unsigned int& value)
{
    writeValue("uint", formatInteger(value));
    return *this;
}

SerializeArchive& SerializeArchiveXmlSaving::operator%(int& value)
{
    writeValue("int", formatInteger(value));
    return *this;
}

SerializeArchive& SerializeArchiveXmlSaving::operator%(bool& value)
{
    // The loader reads only "1" as true.
    writeValue("bool", value ? "1" : "0");
    return *this;
}
