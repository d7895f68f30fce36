#pragma once

#include <string>

class TiXmlElement;

namespace XPath
{
// The first element, in document order, that the location path selects in the document of the
// context element. Only "//" followed by plain element names joined by '/' is understood
// ("//window_cleaning/cleaning/timer_success"): every element named by the last step whose parents,
// upwards, are named by the steps before it, anywhere in the document, the document element included.
// Any other expression selects nothing (null).
const TiXmlElement* selectFirstElement(const TiXmlElement& context, const std::string& expression);
}
