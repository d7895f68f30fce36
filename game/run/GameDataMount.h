#pragma once

#include <string>

// Runs the unpack program beside the executable and mounts the game data into the file tree (which
// must be initialised): the two archives of the all-users folder when the program succeeded, else the
// two folders beside the executable. Every mount goes to the front of the search path, so the
// localisation source is searched before the resources.
// Returns false when the unpack program ran and failed and one of the folders could not be mounted:
// the game cannot run then.
bool mountGameData(const std::string& executableFolder, const std::string& commonFolder);

// The unpack program's file name, looked for in the executable's folder.
extern const char* const unpackProgramName;
