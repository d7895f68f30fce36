/*
 * Reads a minigame's XML configuration and provides checked reads of it. The constructor reads the
 * file, parses it and finds the minigame's element. The static checks and the member lookups throw
 * on bad or missing values, and readMinigameConfig catches those exceptions.
 */
#include "game/minigames/MinigameConfig.h"

#include "engine/core/FileRead.h"
#include "engine/core/PathUtil.h"
#include "platform/xml/XPathSelect.h"

#include <tinyxml.h>

#include <cmath>

namespace Gamecore
{
namespace Minigames
{
MinigameConfig::InvalidValue::InvalidValue(std::string elementName, std::string attributeName)
    : elementName(std::move(elementName))
    , attributeName(std::move(attributeName))
{
}

MinigameConfig::MinigameConfig(const std::string& path, const std::string& rootName)
    : filePath(path)
    , document(new TiXmlDocument())
{
    const std::unique_ptr<char[]> text = readFileText(path);
    // An unreadable file throws the same exception as a parse failure.
    if (!text)
        throw TiXmlExt::ElementException(path, rootName);
    TiXmlExt::parse(*document, text.get(), TIXML_ENCODING_UTF8);
    const TiXmlElement* top = document->RootElement();
    if (document->Error() || !top)
        throw TiXmlExt::ElementException(path, rootName);
    rootElement = TiXmlExt::childElement(top, rootName);
}

MinigameConfig::~MinigameConfig() = default;

double MinigameConfig::duration(const TiXmlElement* element, const std::string& attribute, bool zeroAllowed)
{
    const double value = TiXmlExt::attribute<double>(element, attribute);
    // NaN fails both comparisons and is refused with them; an endless duration is no duration either.
    if (!(zeroAllowed ? value >= 0.0 : value > 0.0) || !std::isfinite(value))
        throw InvalidValue(element->ValueStr(), attribute);
    return value;
}

MinigameConfig::Range MinigameConfig::range(const TiXmlElement* element)
{
    const Range range{TiXmlExt::attribute<int>(element, "min"), TiXmlExt::attribute<int>(element, "max")};
    // "max" is checked first, so {min 5, max 0} reports "max" and {min 5, max 3} reports "min".
    // Any min up to max passes, including negative values.
    if (range.max <= 0)
        throw InvalidValue(element->ValueStr(), "max");
    if (range.max < range.min)
        throw InvalidValue(element->ValueStr(), "min");
    return range;
}

boost::optional<std::string> MinigameConfig::script(const std::string& tag) const
{
    // Only the first child with this tag is used.
    const TiXmlElement* element = rootElement->FirstChildElement(tag);
    if (!element)
        return boost::none;
    // A child that lacks "script" throws inside the attribute read, not here.
    return joinToBaseFolder(filePath, TiXmlExt::attribute<std::string>(element, "script"));
}

const TiXmlElement* MinigameConfig::select(const std::string& expression) const
{
    const TiXmlElement* found = XPath::selectFirstElement(*rootElement, expression);
    if (!found)
        throw TiXmlExt::ElementException(filePath, expression);
    return found;
}
}
}
