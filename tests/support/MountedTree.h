#pragma once

#include <string>
#include <vector>

// Test fixture: starts the mounted file tree with the given folders and shuts it down again.
// Folders are mounted in the given order, each in front of the search path as the game mounts its
// data, so a later folder is searched first (the game mounts "resources", then "localization").
// Only one may exist at a time.
class MountedTree
{
public:
    explicit MountedTree(const std::vector<std::string>& folders);
    ~MountedTree();
    MountedTree(const MountedTree&) = delete;
    MountedTree& operator=(const MountedTree&) = delete;
};
