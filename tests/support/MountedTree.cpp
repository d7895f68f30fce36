/*
 * Starts PhysFS and mounts each given folder in order on construction, refusing to start it a
 * second time; the destructor shuts it down.
 */
#include "MountedTree.h"

#include <physfs.h>

#include <stdexcept>

namespace
{
std::string lastError()
{
    const char* text = PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode());
    return text ? text : "unknown error";
}
} // namespace

MountedTree::MountedTree(const std::vector<std::string>& folders)
{
    if (PHYSFS_isInit())
        throw std::logic_error("MountedTree: the file tree is already started");
    if (!PHYSFS_init(nullptr))
        throw std::runtime_error("MountedTree: cannot start the file tree: " + lastError());
    for (const std::string& folder : folders)
    {
        if (!PHYSFS_mount(folder.c_str(), nullptr, 0))
        {
            // The error is read before deinit so the message describes the failed mount; deinit
            // runs here because a throwing constructor leaves no object whose destructor could.
            const std::string error = lastError();
            PHYSFS_deinit();
            throw std::runtime_error("MountedTree: cannot mount " + folder + ": " + error);
        }
    }
}

MountedTree::~MountedTree()
{
    PHYSFS_deinit();
}
