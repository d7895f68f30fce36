#pragma once

#include "engine/core/SerializeArchive.h"

class TiXmlElement;

// Reads back what `SerializeArchiveXmlSaving` wrote, purely by position: each call takes the next child
// element whatever its tag. Running out of elements throws `TiXmlExt::ElementException` (the element read
// and the tag the call expected), so a truncated store fails like any other bad data file.
class SerializeArchiveXmlLoading : public SerializeArchive
{
public:
    // Reads the children of `element`, which must outlive the archive.
    explicit SerializeArchiveXmlLoading(const TiXmlElement* element);

    bool isLoading() const override { return true; }
    bool isSaving() const override { return false; }
    void skip() override;

    SerializeArchive& operator%(Serializable& object) override;
    SerializeArchive& operator%(std::string& value) override;
    SerializeArchive& operator%(double& value) override;
    SerializeArchive& operator%(float& value) override;
    SerializeArchive& operator%(unsigned int& value) override;
    SerializeArchive& operator%(int& value) override;
    SerializeArchive& operator%(bool& value) override;

private:
    // The next element, or the exception when none is left.
    const TiXmlElement* next(const char* expectedTag) const;
    // The "value" text of the next element; moves past it.
    std::string readValue(const char* expectedTag);

    const TiXmlElement* parent;
    const TiXmlElement* cursor;
};
