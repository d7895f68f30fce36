/*
 * Builds the string table by reading "/strings.xml" and walking its elements depth-first, joining
 * tag names with slashes into keys. load clears the table first, so a reload that cannot read or
 * parse the file leaves it empty rather than keeping the old texts.
 */
#include "engine/core/StringBase.h"

#include "engine/core/FileRead.h"
#include "engine/core/TiXmlExt.h"

#include <tinyxml.h>

StringBase* stringBase = nullptr;

StringBase::StringBase()
{
    load();
}

StringBase::~StringBase() = default;

const std::string& StringBase::get(const Name<StringBase>& key) const
{
    // The static empty string gives a reference that stays valid for any lookup, misses included.
    static const std::string empty;
    auto found = table.find(key);
    return found != table.end() ? found->second : empty;
}

void StringBase::reloadFile(const std::string& path)
{
    (void)path;
    load();
}

void StringBase::load()
{
    table.clear();
    std::unique_ptr<char[]> text = readFileText("/strings.xml");
    if (!text)
        return;
    TiXmlDocument document;
    if (!TiXmlExt::parse(document, text.get(), TIXML_ENCODING_UTF8) || !document.RootElement())
        return;
    addChildren(document.RootElement(), std::string());
}

void StringBase::addChildren(const TiXmlElement* parent, const std::string& prefix)
{
    for (const TiXmlElement* child = parent->FirstChildElement(); child; child = child->NextSiblingElement())
    {
        const std::string key = prefix + child->ValueStr();
        // emplace keeps the earlier entry when a key repeats.
        if (const std::string* text = child->Attribute(std::string("text")))
            table.emplace(Name<StringBase>(key), *text);
        // An element with text still has its children read, so "a" and "a/b" can both be keys.
        addChildren(child, key + "/");
    }
}
