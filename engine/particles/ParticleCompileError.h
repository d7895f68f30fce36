#pragma once

#include <stdexcept>

// A layout whose links cannot be compiled into a running system: an input without a source, a
// link that reaches a connector no compiled block serves (such as a modifier's result feeding an
// ordinary input, or a modifier's result driving something that is not a parameter), function
// blocks that feed each other in a circle, or a chain of them too long to pull values through.
class ParticleCompileError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
