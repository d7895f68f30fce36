#pragma once

// What the measuring programs share: starting a copy of themselves and reading what it prints,
// medians, and the rows of the table that bench/run prints.

#include <string>
#include <vector>

namespace BenchReport
{
// Runs `program` with `arguments` (environment: this process's, with `environment` entries
// "NAME=value" added) and returns what it printed on its standard output; `startedAt` receives the
// steady-clock microseconds just before it was started. Empty output when it failed.
std::string runChild(const std::string& program, const std::vector<std::string>& arguments,
                     const std::vector<std::string>& environment, long long* startedAt = nullptr);

// The path of the program `name` in this program's folder (the measuring programs are built side by side).
std::string besideMe(const std::string& name);

// The value printed on the line "name value" of `output`; false when there is none.
bool valueOf(const std::string& output, const std::string& name, double& value);

double median(std::vector<double> values);

// One row of the table: the figure, its value and unit, and the budget beside it ("<= 0.3 s"), with
// "MET" or "MISSED" when a limit is given (a value at most the limit meets it).
void row(const std::string& figure, double value, const std::string& unit, const std::string& target = "",
         double limit = -1.0);
}
