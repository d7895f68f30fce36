#include "game/run/GameDataMount.h"

#include "platform/ProgramRunner.h"

#include <physfs.h>

const char* const unpackProgramName = "resource_unpack";

namespace
{
bool mountInFront(const std::string& source)
{
    return PHYSFS_mount(source.c_str(), nullptr, 0) != 0;
}
}

bool mountGameData(const std::string& executableFolder, const std::string& commonFolder)
{
    Platform::ProgramOutcome unpack =
        Platform::runProgramAndWait(executableFolder + unpackProgramName, executableFolder);
    if (!unpack.started)
    {
        // No unpack program: the folders are the data, present or not.
        mountInFront(executableFolder + "resources");
        mountInFront(executableFolder + "localization");
        return true;
    }
    if (unpack.exitCode == 0)
    {
        // A missing archive is not detected here; reads of its content fail later.
        mountInFront(commonFolder + "resources.dat");
        mountInFront(commonFolder + "localization.dat");
        return true;
    }
    return mountInFront(executableFolder + "resources") && mountInFront(executableFolder + "localization");
}
