#pragma once

#include <string>

// The folders outside the mounted tree where the game keeps its files: the per-user folder (player
// stores, the single-instance lock) and the all-users folder (archives written by the unpack
// program). Both follow the XDG base-directory rules and end with "Mirewick Derezud/".
namespace Platform
{
enum class DataFolder
{
    User,   // $XDG_DATA_HOME, by default ~/.local/share
    Common, // the first entry of $XDG_DATA_DIRS, by default /usr/local/share
};

// The game's folder inside the given data folder, ending in '/'.
std::string dataFolderPath(DataFolder folder);

// The same folder, created (with any missing parent) on every call; a failure to create it is
// ignored, as later file access reports it.
std::string dataFolder(DataFolder folder);
}

// The given file name in the game's folder of the given data folder (the folder is created).
std::string userDataPath(const std::string& fileName, Platform::DataFolder folder);

std::string profilesFilePath();
std::string settingsFilePath();
// The all-users folder that receives the unpacked archives, ending in '/'.
std::string commonDataFolder();
