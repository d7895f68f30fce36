#pragma once

#include "engine/core/SerializeArchive.h"

class TiXmlElement;

// Writes each value as one element appended to the element it was built over: a tag naming the value's
// type and its text in the attribute "value"; nested objects become "serializable" elements.
class SerializeArchiveXmlSaving : public SerializeArchive
{
public:
    // The archive writes into `element`, which must outlive it.
    explicit SerializeArchiveXmlSaving(TiXmlElement* element);

    bool isLoading() const override { return false; }
    bool isSaving() const override { return true; }
    void skip() override {}

    SerializeArchive& operator%(Serializable& object) override;
    SerializeArchive& operator%(std::string& value) override;
    SerializeArchive& operator%(double& value) override;
    SerializeArchive& operator%(float& value) override;
    SerializeArchive& operator%(unsigned int& value) override;
    SerializeArchive& operator%(int& value) override;
    SerializeArchive& operator%(bool& value) override;

private:
    void writeValue(const char* tag, const std::string& text);

    TiXmlElement* cursor;
};
