/*
 * Starts a helper program with posix_spawn, setting its working folder through a spawn file
 * action, and blocks until it ends. FileActions ties the file actions' init and destroy to one
 * start, so every early return still releases them. The outcome records whether the spawn
 * succeeded and, for a normal exit, the exit code.
 */
#include "platform/ProgramRunner.h"

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace
{
// Owns the spawn file actions for the duration of one start.
class FileActions
{
public:
    FileActions() { ::posix_spawn_file_actions_init(&actions); }
    ~FileActions() { ::posix_spawn_file_actions_destroy(&actions); }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;
    posix_spawn_file_actions_t* get() { return &actions; }

private:
    posix_spawn_file_actions_t actions;
};
}

Platform::ProgramOutcome Platform::runProgramAndWait(const std::string& programPath,
                                                     const std::string& workingFolder)
{
    ProgramOutcome outcome;
    FileActions actions;
    // The chdir action is a glibc extension; if it cannot be recorded, nothing is started and
    // started stays false.
    if (::posix_spawn_file_actions_addchdir_np(actions.get(), workingFolder.c_str()) != 0)
        return outcome;

    // posix_spawn takes an array of non-const char pointers, so argv[0] points into a mutable copy
    // of the path rather than into programPath.
    std::string argument0 = programPath;
    char* argv[] = {argument0.data(), nullptr};
    pid_t pid = 0;
    // glibc reports a failed exec (missing file, no permission) as the result of posix_spawn itself.
    if (::posix_spawn(&pid, programPath.c_str(), actions.get(), nullptr, argv, environ) != 0)
        return outcome;
    outcome.started = true;

    int status = 0;
    pid_t waited;
    // waitpid is retried when a signal interrupts it (EINTR), so a handled signal does not end the
    // wait early.
    do
        waited = ::waitpid(pid, &status, 0);
    while (waited < 0 && errno == EINTR);
    // A child ended by a signal, or a failed waitpid, leaves exitCode empty while started stays
    // true.
    if (waited == pid && WIFEXITED(status))
        outcome.exitCode = WEXITSTATUS(status);
    return outcome;
}
