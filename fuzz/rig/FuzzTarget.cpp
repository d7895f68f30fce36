/*
 * Keeps the name-to-target registry, created on first use so static registrations find it ready.
 */
#include "FuzzTarget.h"

std::map<std::string, FuzzFunction>& fuzzTargets()
{
    static std::map<std::string, FuzzFunction> targets;
    return targets;
}
