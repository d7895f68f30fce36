/*
 * Serializes an object into a detached "saved" XML element and prints that element as text for
 * comparison.
 */
#include "support/SavedText.h"

#include "engine/core/Serializable.h"
#include "engine/core/SerializeArchiveXmlSaving.h"

#include <tinyxml.h>

#include <sstream>

std::string savedText(Serializable& object)
{
    TiXmlElement root("saved");
    SerializeArchiveXmlSaving archive(&root);
    object.serialize(archive);
    std::ostringstream out;
    out << root;
    return out.str();
}
