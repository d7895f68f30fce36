#pragma once

#include <string>

class TiXmlElement;

namespace XPath
{
// The first element, in document order, that the location path selects in the document of the
// context element. Only the form "//parent/child" with two plain element names is understood: every
// element named child that sits directly inside an element named parent, anywhere in the document,
// the document element included. Any other expression selects nothing (null).
const TiXmlElement* selectFirstElement(const TiXmlElement& context, const std::string& expression);
}
