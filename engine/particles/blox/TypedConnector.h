#pragma once

#include "engine/particles/blox/Links.h"

namespace Blox
{
template <class T>
class OutputTyped;

// An input carrying values of type T; it links only with outputs of the same T.
template <class T>
class InputTyped : public Input
{
public:
    InputTyped(Block& owner, int side, std::wstring name, int x, int y, bool allowMultiple)
        : Input(owner, side, std::move(name), x, y, allowMultiple)
    {
    }

    bool acceptsPartner(const Output& partner) const override
    {
        return dynamic_cast<const OutputTyped<T>*>(&partner) != nullptr;
    }
};

template <class T>
class OutputTyped : public Output
{
public:
    OutputTyped(Block& owner, int side, std::wstring name, int x, int y, bool allowMultiple)
        : Output(owner, side, std::move(name), x, y, allowMultiple)
    {
    }

    bool acceptsPartner(const Input& partner) const override
    {
        return dynamic_cast<const InputTyped<T>*>(&partner) != nullptr;
    }
};
}

// Tag type for a modifier's result: an output of type ParameterInput<T> carries the new per-particle
// value that the modifier writes, and may only drive the input of a parameter block of the same T.
template <class T>
struct ParameterInput
{
};
