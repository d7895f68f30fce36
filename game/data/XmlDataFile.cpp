#include "game/data/XmlDataFile.h"

#include "engine/core/FileRead.h"

#include <tinyxml.h>

#include <memory>

namespace Gamecore
{
bool readXmlDataFile(const std::string& path, TiXmlDocument& document)
{
    const std::unique_ptr<char[]> text = readFileText(path);
    if (!text)
        return false;
    document.Parse(text.get(), nullptr, TIXML_ENCODING_UTF8);
    return !document.Error();
}
}
