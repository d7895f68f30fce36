/*
 * Checks how the user and common data folders follow HOME, XDG_DATA_HOME and XDG_DATA_DIRS, and
 * what they fall back to. Each variable is changed through a scoped guard that puts the old value
 * back afterwards. A second test checks that asking for the settings, profiles or common paths
 * creates those folders along with their parents.
 */
#include "platform/DataFolders.h"

#include "support/TempDir.h"

#include <boost/filesystem.hpp>

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
// Sets an environment variable for one test and puts the old value back.
class ScopedEnvironment
{
public:
    // The old value is saved before anything changes. A null value unsets the variable rather than
    // setting it empty, which is what tells the unset case from the empty one. Only the name
    // pointer is kept, so the name must outlive the guard.
    ScopedEnvironment(const char* name, const char* value) : name(name)
    {
        if (const char* old = std::getenv(name))
            previous = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnvironment()
    {
        if (previous)
            ::setenv(name, previous->c_str(), 1);
        else
            ::unsetenv(name);
    }

private:
    const char* name;
    std::optional<std::string> previous;
};
}

TEST(DataFolders, FollowTheXdgVariablesAndTheirDefaults)
{
    TempDir dir;
    const std::string home = dir.path() + "/home";
    const std::string data = dir.path() + "/data";
    const std::string shared = dir.path() + "/shared";
    // The common folder comes from the first entry of this list, shared, and not from /usr/share.
    const std::string sharedList = shared + ":/usr/share";
    ScopedEnvironment homeVariable("HOME", home.c_str());
    // In the last case, a relative first entry does not hand over to the absolute /x; the default
    // common folder is used instead.
    struct Case
    {
        const char* what;
        const char* dataHome;
        const char* dataDirs;
        std::string user;
        std::string common;
    } cases[] = {
        {"set", data.c_str(), sharedList.c_str(), data + "/Mirewick Derezud/", shared + "/Mirewick Derezud/"},
        {"unset", nullptr, nullptr, home + "/.local/share/Mirewick Derezud/", "/usr/local/share/Mirewick Derezud/"},
        {"empty", "", "", home + "/.local/share/Mirewick Derezud/", "/usr/local/share/Mirewick Derezud/"},
        {"relative values are ignored", "relative", "relative:/x", home + "/.local/share/Mirewick Derezud/",
         "/usr/local/share/Mirewick Derezud/"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // These guards live inside the loop, so each case restores both variables before the next
        // one sets them.
        ScopedEnvironment dataHome("XDG_DATA_HOME", c.dataHome);
        ScopedEnvironment dataDirs("XDG_DATA_DIRS", c.dataDirs);
        EXPECT_EQ(Platform::dataFolderPath(Platform::DataFolder::User), c.user);
        EXPECT_EQ(Platform::dataFolderPath(Platform::DataFolder::Common), c.common);
    }
}

TEST(DataFolders, FilePathsCreateTheFolderWithItsParents)
{
    TempDir dir;
    // Neither folder exists yet; the path calls below must create them, which the is_directory
    // checks confirm.
    const std::string data = dir.path() + "/deep/data";
    const std::string shared = dir.path() + "/deep/shared";
    ScopedEnvironment dataHome("XDG_DATA_HOME", data.c_str());
    ScopedEnvironment dataDirs("XDG_DATA_DIRS", shared.c_str());
    EXPECT_EQ(settingsFilePath(), data + "/Mirewick Derezud/settings.dat");
    EXPECT_EQ(profilesFilePath(), data + "/Mirewick Derezud/profiles.dat");
    EXPECT_EQ(commonDataFolder(), shared + "/Mirewick Derezud/");
    EXPECT_TRUE(boost::filesystem::is_directory(data + "/Mirewick Derezud"));
    EXPECT_TRUE(boost::filesystem::is_directory(shared + "/Mirewick Derezud"));
}
