#pragma once

#include <string>

class TiXmlDocument;

namespace Gamecore
{
// Reads a data file of the mounted tree into the document. False when the file is missing, cannot be
// read or does not parse: the game data readers then keep their empty or initial state.
bool readXmlDataFile(const std::string& path, TiXmlDocument& document);
}
