/*
 * Runs mountGameData against a table of cases. Each case builds a temporary executable folder with
 * an optional unpack shell script and optional loose resources and localization folders. It also
 * builds a common folder holding resources.dat and localization.dat trees. Each case then checks
 * whether mounting succeeds and which source a file read reaches. both.txt exists in two sources,
 * so its content shows which one wins; only.txt shows which resources are mounted.
 */
#include "game/run/GameDataMount.h"

#include "engine/core/FileRead.h"
#include "support/MountedTree.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{
std::string contentOf(const std::string& path)
{
    auto text = readFileText(path);
    // A missing file turns into "(missing)", so that case compares as a plain string.
    return text ? text.get() : "(missing)";
}

struct Case
{
    const char* what;
    const char* unpackScript; // null: no unpack program
    bool withFolders;
    bool withLocalization;
    bool mounted;
    const char* both;      // content of a file present in both sources
    const char* resources; // content of a file present only in the resources
};
}

TEST(GameDataMount, UnpackOutcomesChooseTheSources)
{
    // In the first case both.txt reads "loc" though resources/both.txt holds "res", so
    // localization takes precedence over resources.
    const Case cases[] = {
        {"no unpack program: the folders beside the executable", nullptr, true, true, true, "loc", "res"},
        {"no unpack program and no folders: starts anyway", nullptr, false, false, true, "(missing)", "(missing)"},
        {"unpack failed: the folders are required", "exit 1", true, true, true, "loc", "res"},
        {"unpack failed and a folder is missing", "exit 1", true, false, false, nullptr, nullptr},
        {"unpack succeeded: the archives of the all-users folder", "exit 0", true, true, true, "archive-loc",
         "archive-res"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TempDir executable;
        TempDir common;
        const std::string base = executable.path() + "/";
        if (c.unpackScript)
        {
            // The script's only job is to exit with the case's status; 0755 makes it executable.
            std::string script = executable.write(unpackProgramName, std::string("#!/bin/sh\n") + c.unpackScript + "\n");
            ::chmod(script.c_str(), 0755);
        }
        if (c.withFolders)
        {
            executable.write("resources/only.txt", "res");
            executable.write("resources/both.txt", "res");
        }
        if (c.withLocalization)
            executable.write("localization/both.txt", "loc");
        common.write("resources.dat/only.txt", "archive-res");
        common.write("resources.dat/both.txt", "archive-res");
        common.write("localization.dat/both.txt", "archive-loc");

        MountedTree tree({});
        ASSERT_EQ(mountGameData(base, common.path() + "/"), c.mounted);
        // A failed mount skips the reads, which is why those cases hold null contents.
        if (!c.mounted)
            continue;
        EXPECT_EQ(contentOf("both.txt"), c.both);
        EXPECT_EQ(contentOf("/only.txt"), c.resources);
    }
}
