#pragma once

#include "engine/core/Name.h"
#include "engine/core/ResourceUpdateCallback.h"

#include <map>
#include <string>

class TiXmlElement;

// The string table: player-visible texts (UTF-8) by slash-separated key, read from "/strings.xml". Every
// element below the document's root adds a level to the keys ("system/video_mode_error"); an element with
// a "text" attribute defines its key, and the first definition of a key wins. A missing or malformed file
// leaves the table empty, so every key reads as "".
class StringBase : public ResourceUpdateCallback
{
public:
    StringBase();
    ~StringBase() override;

    // The text of the key, or an empty string when the table has none.
    const std::string& get(const Name<StringBase>& key) const;

    // Reads "/strings.xml" again, whatever path it is told.
    void reloadFile(const std::string& path) override;

private:
    void load();
    void addChildren(const TiXmlElement* parent, const std::string& prefix);

    std::map<Name<StringBase>, std::string> table;
};

// The game's string table; created at start-up, cleared at shutdown.
extern StringBase* stringBase;
