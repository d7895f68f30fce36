/*
 * Reads a file's text and parses it into a TinyXML document as UTF-8.
 */
#include "game/data/XmlDataFile.h"

#include "engine/core/FileRead.h"
#include "engine/core/TiXmlExt.h"

#include <tinyxml.h>

#include <memory>

namespace Gamecore
{
bool readXmlDataFile(const std::string& path, TiXmlDocument& document)
{
    // No text means the document is not touched.
    const std::unique_ptr<char[]> text = readFileText(path);
    if (!text)
        return false;
    TiXmlExt::parse(document, text.get(), TIXML_ENCODING_UTF8);
    // A parse error gives false even when part of the tree was built.
    return !document.Error();
}
}
