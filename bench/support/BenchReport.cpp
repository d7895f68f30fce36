/*
 * Starts sibling measuring programs and reads back what they print. runChild spawns a program with
 * a pipe on its standard output and returns that output only after a clean exit. valueOf then
 * picks one named number out of it, and median and row turn the numbers into the printed table.
 * besideMe finds the siblings through the running executable's own path.
 */
#include "bench/support/BenchReport.h"

#include "bench/support/BenchGame.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace BenchReport
{
std::string besideMe(const std::string& name)
{
    std::error_code error;
    // On error the path is empty, so only `name` comes back and posix_spawn resolves it against
    // the current folder.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return (self.parent_path() / name).string();
}

std::string runChild(const std::string& program, const std::vector<std::string>& arguments,
                     const std::vector<std::string>& environment, long long* startedAt)
{
    // The program's path becomes the child's argv[0]. argv points into argumentText, which stays
    // alive until the spawn.
    std::vector<std::string> argumentText{program};
    argumentText.insert(argumentText.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& text : argumentText)
        argv.push_back(text.data());
    argv.push_back(nullptr);

    std::vector<std::string> environmentText;
    for (char** entry = environ; *entry; ++entry)
    {
        const char* equals = std::strchr(*entry, '=');
        const std::string name(*entry, equals ? std::size_t(equals - *entry) : std::strlen(*entry));
        // An inherited entry is dropped when an added one has the same name: an added "DISPLAY=:2"
        // replaces an inherited "DISPLAY=:0". The added entries go at the end.
        const bool replaced = std::any_of(environment.begin(), environment.end(), [&](const std::string& added) {
            return added.compare(0, name.size() + 1, name + "=") == 0;
        });
        if (!replaced)
            environmentText.push_back(*entry);
    }
    environmentText.insert(environmentText.end(), environment.begin(), environment.end());
    std::vector<char*> envp;
    for (std::string& text : environmentText)
        envp.push_back(text.data());
    envp.push_back(nullptr);

    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return std::string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child the pipe's write end becomes standard output, and both original ends are
    // closed.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    pid_t child = 0;
    if (startedAt)
        *startedAt = BenchGame::nowMicroseconds();
    const int failed = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its write end at once. Otherwise read() would never see end of file after
    // the child exits.
    close(pipeEnds[1]);
    std::string output;
    if (failed == 0)
    {
        char buffer[4096];
        ssize_t got = 0;
        while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0)
            output.append(buffer, std::size_t(got));
        int status = 0;
        waitpid(child, &status, 0);
        // A nonzero exit or a death by signal discards everything read, so callers see a failed
        // run as empty output.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            output.clear();
    }
    close(pipeEnds[0]);
    return output;
}

bool valueOf(const std::string& output, const std::string& name, double& value)
{
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line))
    {
        // The trailing space makes the name match whole: "drawn" does not match "drawn_frames 12".
        // The first matching line wins, and "cpu_per_wall 0.0312" yields 0.0312.
        if (line.compare(0, name.size() + 1, name + " ") == 0)
        {
            value = std::strtod(line.c_str() + name.size() + 1, nullptr);
            return true;
        }
    }
    return false;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    // {3, 1, 4, 2} sorts to 1 2 3 4 and gives (2 + 3) / 2 = 2.5. An odd count gives the middle
    // value.
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

void row(const std::string& figure, double value, const std::string& unit, const std::string& target, double limit)
{
    // A negative limit means no budget and no verdict. With a limit of 5.0, the values 4.2 and 5.0
    // are both MET.
    const char* verdict = limit < 0.0 ? "" : (value <= limit ? "MET" : "MISSED");
    std::printf("%-70s %9.3f %-5s %-16s %s\n", figure.c_str(), value, unit.c_str(), target.c_str(), verdict);
    // Flushed after every row, because stdout into a pipe is fully buffered and the rows should
    // appear as they are measured.
    std::fflush(stdout);
}
}
