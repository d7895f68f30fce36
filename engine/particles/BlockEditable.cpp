/*
 * Sizes blocks to fit their connectors and reads and writes the "position" element that every
 * block has, plus the parameter block's name.
 */
#include "engine/particles/BlockEditable.h"

#include "engine/core/TiXmlExt.h"
#include "engine/particles/LayoutText.h"

#include <tinyxml.h>

#include <algorithm>

namespace
{
// The height that n stacked connectors need: 15 per connector after the first, plus margins.
int stackHeight(int connectors)
{
    // One connector or none gives 20. Three connectors give 15 * 2 + 20 = 50.
    return connectors < 2 ? 20 : 15 * (connectors - 1) + 20;
}
}

int BlockEditable::nextPortY() const
{
    // This is read before the new port is appended, so n existing ports put the next one at 15n +
    // 10: 10, 25, 40 and so on.
    return 15 * static_cast<int>(inputCount() + outputCount()) + 10;
}

void BlockEditable::fitPorts()
{
    // The generic constructor's five ports give 80. Two ports give 35, so the minimum height of 50
    // holds.
    setSize(170, std::max(50, stackHeight(static_cast<int>(inputCount() + outputCount()))));
}

void BlockFunction::fitPorts()
{
    // Inputs and outputs stand in separate columns, so the taller column decides. Join has 3
    // inputs and 1 output, which gives 50.
    const int rows = std::max(static_cast<int>(inputCount()), static_cast<int>(outputCount()));
    setSize(100, std::max(25, stackHeight(rows)));
}

void BlockEditable::save(TiXmlElement* element) const
{
    TiXmlElement* position = TiXmlExt::appendChildElement(element, "position");
    // Editors place blocks on whole pixels; the file keeps only those.
    position->SetAttribute("x", static_cast<int>(x));
    // The cast truncates toward zero, so 12.7 is saved as 12.
    position->SetAttribute("y", static_cast<int>(y));
}

void BlockEditable::load(const TiXmlElement* element)
{
    const TiXmlElement* position = TiXmlExt::childElement(element, "position");
    x = TiXmlExt::attribute<float>(position, "x");
    // The file holds integers, but they are read back into the float fields.
    y = TiXmlExt::attribute<float>(position, "y");
}

void BlockParameter::save(TiXmlElement* element) const
{
    BlockEditable::save(element);
    TiXmlExt::appendChildElement(element, "name")->SetAttribute("value", LayoutText::narrow(caption));
}

void BlockParameter::load(const TiXmlElement* element)
{
    BlockEditable::load(element);
    caption = LayoutText::widen(TiXmlExt::attribute<std::string>(TiXmlExt::childElement(element, "name"), "value"));
}
