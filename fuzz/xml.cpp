// The XML helpers: parsing, typed attributes, required children, lists of like elements and the layouts'
// template paths.
#include "rig/FuzzTarget.h"

#include "engine/core/TiXmlExt.h"
#include "platform/xml/XPathSelect.h"

#include <tinyxml.h>

namespace
{
template <class T>
void tryAttribute(const TiXmlElement& element, const std::string& name)
{
    try
    {
        TiXmlExt::attribute<T>(&element, name);
    }
    catch (const TiXmlExt::Exception&)
    {
    }
}

void walk(const TiXmlElement& element)
{
    for (const TiXmlAttribute* a = element.FirstAttribute(); a; a = a->Next())
    {
        tryAttribute<std::string>(element, a->Name());
        tryAttribute<int>(element, a->Name());
        tryAttribute<unsigned int>(element, a->Name());
        tryAttribute<float>(element, a->Name());
        tryAttribute<double>(element, a->Name());
        tryAttribute<bool>(element, a->Name());
        TiXmlExt::attributeOrDefault(&element, a->Name(), "");
        // A text that reads like a template path is looked up as one.
        XPath::selectFirstElement(element, a->Value());
    }
    for (const TiXmlElement* child = element.FirstChildElement(); child; child = child->NextSiblingElement())
    {
        try
        {
            for (const TiXmlElement* like = TiXmlExt::childElement(&element, child->Value()); like;
                 like = TiXmlExt::nextSiblingElement(like))
            {
            }
        }
        catch (const TiXmlExt::Exception&)
        {
        }
        walk(*child);
    }
}
}

MW_FUZZ_TARGET(xml)
{
    // The first byte chooses how the text is decoded: as declared or as UTF-8 whatever it declares.
    if (size == 0)
        return;
    const TiXmlEncoding encoding = data[0] & 1 ? TIXML_ENCODING_UTF8 : TIXML_DEFAULT_ENCODING;
    TiXmlDocument document;
    TiXmlExt::parse(document, reinterpret_cast<const char*>(data + 1), size - 1, encoding);
    if (const TiXmlElement* root = document.RootElement())
        walk(*root);
}
