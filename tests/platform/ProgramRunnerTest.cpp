/*
 * Runs small shell scripts written into a temporary folder to check what runProgramAndWait
 * reports. It covers whether the program started and its exit code when it ended normally. It also
 * checks that the program runs in the given working folder with no arguments.
 */
#include "platform/ProgramRunner.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

namespace
{
// Writes a shebang script and sets its mode; 0644 leaves it without execute permission, so it
// cannot start.
std::string script(const TempDir& dir, const std::string& name, const std::string& body, mode_t mode = 0755)
{
    std::string path = dir.write(name, "#!/bin/sh\n" + body + "\n");
    ::chmod(path.c_str(), mode);
    return path;
}
}

TEST(ProgramRunner, ReportsStartAndExitCode)
{
    TempDir dir;
    struct Case
    {
        const char* what;
        std::string path;
        bool started;
        // Empty both when the program never started and when a signal ended it, as the kill -9
        // case does.
        std::optional<int> exitCode;
    } cases[] = {
        {"succeeds", script(dir, "ok", "exit 0"), true, 0},
        {"fails", script(dir, "fail", "exit 3"), true, 3},
        {"killed by a signal", script(dir, "killed", "kill -9 $$"), true, std::nullopt},
        {"missing", dir.path() + "/absent", false, std::nullopt},
        {"not executable", script(dir, "plain", "exit 0", 0644), false, std::nullopt},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Platform::ProgramOutcome outcome = Platform::runProgramAndWait(c.path, dir.path());
        EXPECT_EQ(outcome.started, c.started);
        EXPECT_EQ(outcome.exitCode, c.exitCode);
    }
}

TEST(ProgramRunner, RunsInTheGivenFolderWithoutArguments)
{
    TempDir dir;
    TempDir work;
    // pwd records the working folder and $# the argument count, in a file named relative to that
    // working folder.
    std::string path = script(dir, "where", "pwd > where.txt; echo $# >> where.txt");
    ASSERT_TRUE(Platform::runProgramAndWait(path, work.path()).started);
    std::ifstream in(work.path() + "/where.txt");
    std::string folder, count;
    std::getline(in, folder);
    std::getline(in, count);
    EXPECT_EQ(folder, work.path());
    EXPECT_EQ(count, "0");
}
