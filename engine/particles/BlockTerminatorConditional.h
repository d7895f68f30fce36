/*
 * Declares a terminator block with two float inputs, v1 and v2. Its run-time terminator ends a
 * particle when v1 is below v2.
 */
#pragma once

#include "engine/particles/BlockEditable.h"

// Kills a particle when v1 < v2.
class BlockTerminatorConditional : public BlockTerminator
{
public:
    static constexpr const wchar_t* typeName = L"Terminator: v1 < v2";

    BlockTerminatorConditional()
        : BlockTerminator(typeName), v1(addPortInput<float>(L"v1")), v2(addPortInput<float>(L"v2"))
    {
    }

    void createRuntime(ParticleCompileContext& context) const override;

    Blox::InputTyped<float>& v1;
    Blox::InputTyped<float>& v2;
};
