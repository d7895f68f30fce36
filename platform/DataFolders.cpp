/*
 * Builds the game's XDG data folder paths from the environment, falling back to the password
 * database's home folder and then to the root. dataFolderPath only computes the path; dataFolder
 * and every file helper below first call create_directories, so each call touches the file system.
 */
#include "platform/DataFolders.h"

#include <boost/filesystem.hpp>

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace
{
const char* const gameFolderName = "Mirewick Derezud";

std::string environmentValue(const char* name)
{
    const char* value = std::getenv(name);
    // An unset variable reads as empty, which the callers treat the same as a variable set to
    // nothing.
    return value ? value : "";
}

std::string homeFolder()
{
    std::string home = environmentValue("HOME");
    if (!home.empty())
        return home;
    // Without HOME, the user's entry in the password database is used; if that lookup fails too,
    // the root folder.
    if (const passwd* entry = ::getpwuid(::getuid()))
        return entry->pw_dir;
    return "/";
}

// XDG: a relative path in these variables is invalid and must be ignored.
bool usable(const std::string& path)
{
    return !path.empty() && path[0] == '/';
}

std::string baseFolder(Platform::DataFolder folder)
{
    if (folder == Platform::DataFolder::User)
    {
        std::string value = environmentValue("XDG_DATA_HOME");
        return usable(value) ? value : homeFolder() + "/.local/share";
    }
    std::string list = environmentValue("XDG_DATA_DIRS");
    // Only the first entry counts, e.g. "/opt/share:/usr/share" gives "/opt/share"; with no ':'
    // find gives npos and substr takes the whole text, and an empty variable gives an empty entry,
    // which falls back to the default.
    std::string first = list.substr(0, list.find(':'));
    return usable(first) ? first : "/usr/local/share";
}
}

std::string Platform::dataFolderPath(DataFolder folder)
{
    std::string base = baseFolder(folder);
    // base always has a first character here, as usable and both defaults require one; a trailing
    // slash is not doubled, so "/data/" and "/data" give the same folder.
    if (base.back() != '/')
        base += '/';
    return base + gameFolderName + "/";
}

std::string Platform::dataFolder(DataFolder folder)
{
    std::string result = dataFolderPath(folder);
    boost::system::error_code ignored; // reported later by whoever opens a file there
    boost::filesystem::create_directories(result, ignored);
    return result;
}

std::string userDataPath(const std::string& fileName, Platform::DataFolder folder)
{
    return Platform::dataFolder(folder) + fileName;
}

std::string profilesFilePath()
{
    return userDataPath("profiles.dat", Platform::DataFolder::User);
}

std::string settingsFilePath()
{
    return userDataPath("settings.dat", Platform::DataFolder::User);
}

std::string commonDataFolder()
{
    // An empty file name leaves just the folder path, still ending in '/'.
    return userDataPath("", Platform::DataFolder::Common);
}
