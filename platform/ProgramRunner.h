#pragma once

#include <optional>
#include <string>

namespace Platform
{
// The outcome of starting a helper program and waiting for it.
struct ProgramOutcome
{
    bool started = false;
    // The program's exit code; empty when it did not start or did not exit normally (a signal).
    std::optional<int> exitCode;
};

// Starts the program at programPath without arguments, with workingFolder as its current folder and
// the game's environment, and waits for it without a time-out.
ProgramOutcome runProgramAndWait(const std::string& programPath, const std::string& workingFolder);
}
