#pragma once

#include <string>

namespace Collada
{
// Thrown by value by every failed check of the importer. The text only tells a developer which
// check failed; the importer's callers see a failed import and nothing else.
struct Exception
{
    std::string message;
};
}
