#pragma once

#include "engine/core/TiXmlExt.h"

#include <boost/optional.hpp>

#include <exception>
#include <memory>
#include <string>

class TiXmlDocument;
class TiXmlElement;

namespace Gamecore
{
namespace Minigames
{
// One minigame's "_config.xml", parsed, with the checked reads every reader of it uses. Each read
// throws a TiXmlExt::Exception on a missing or unconvertible item and MinigameConfig::InvalidValue on a
// value outside its range; readMinigameConfig turns any of them into a failed read.
class MinigameConfig
{
public:
    // A value that converts but is outside what the rules allow.
    class InvalidValue : public TiXmlExt::Exception
    {
    public:
        InvalidValue(std::string elementName, std::string attributeName);

        std::string elementName;
        std::string attributeName;
    };

    // Reads and parses the file and takes the document's child named after the minigame. Throws
    // TiXmlExt::ElementException when the file has no data, does not parse or lacks that child.
    MinigameConfig(const std::string& path, const std::string& rootName);
    ~MinigameConfig();
    MinigameConfig(const MinigameConfig&) = delete;
    MinigameConfig& operator=(const MinigameConfig&) = delete;

    const TiXmlElement* root() const { return rootElement; }
    const std::string& path() const { return filePath; }

    // A duration as written (milliseconds or seconds, as the attribute names it): a finite number above
    // 0, or not below 0 when 0 means none.
    static double duration(const TiXmlElement* element, const std::string& attribute, bool zeroAllowed);

    struct Range
    {
        int min;
        int max;
    };
    // "min" and "max" of the element: "max" above 0 and not below "min".
    static Range range(const TiXmlElement* element);

    // The "script" of the root's optional child ("onEnter", "onExit", "onFinish") joined to the file's
    // folder, without extension; none when the child is absent. The child without "script" throws.
    boost::optional<std::string> script(const std::string& tag) const;

    // The first element the path ("//" and plain child steps) selects; throws when it selects none.
    const TiXmlElement* select(const std::string& expression) const;

private:
    std::string filePath;
    std::unique_ptr<TiXmlDocument> document;
    const TiXmlElement* rootElement = nullptr;
};

// Runs `body(config)` on the file's configuration. True when everything was read; false, with what the
// body stored before the failure kept, when the file or any value of it fails, whatever the body throws
// (a broken record never ends the game). Nothing is reported.
template <class Body>
bool readMinigameConfig(const std::string& path, const std::string& rootName, Body body)
{
    try
    {
        const MinigameConfig config(path, rootName);
        body(config);
        return true;
    }
    catch (const TiXmlExt::Exception&)
    {
        return false;
    }
    catch (const std::exception&)
    {
        return false;
    }
}
}
}
