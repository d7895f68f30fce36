#pragma once

#include <ostream>

// The base of a row in a table of cases of a parameterised test: gtest prints the row, and names the
// test after it with testing::PrintToStringParamName, by its name (letters and digits only).
struct NamedCase
{
    const char* name;
};

inline std::ostream& operator<<(std::ostream& out, const NamedCase& row)
{
    return out << row.name;
}
