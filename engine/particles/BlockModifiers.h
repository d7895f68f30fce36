#pragma once

#include "engine/particles/BlockEditable.h"
#include "platform/math/Vector3.h"

// The modifier block types. Each result output (ParameterInput<T>) drives exactly one parameter.

// value + speed * dt.
class BlockModifierLinearAddition : public BlockModifier
{
public:
    static constexpr const wchar_t* typeName = L"Linear addition";

    BlockModifierLinearAddition()
        : BlockModifier(typeName), value(addPortInput<float>(L"value")),
          changedValue(addPortOutput<ParameterInput<float>>(L"changed value"))
    {
    }

    // Adds "speed" (optional on reading: absent keeps the current speed).
    void save(TiXmlElement* element) const override;
    void load(const TiXmlElement* element) override;
    void createRuntime(ParticleCompileContext& context) const override;

    float speed = 1.0f;

    Blox::InputTyped<float>& value;
    Blox::OutputTyped<ParameterInput<float>>& changedValue;
};

// position + velocity * dt.
class BlockModifierVelocityMove : public BlockModifier
{
public:
    static constexpr const wchar_t* typeName = L"Move";

    BlockModifierVelocityMove()
        : BlockModifier(typeName), position(addPortInput<Math::Vector3>(L"position")),
          velocity(addPortInput<Math::Vector3>(L"velocity")),
          result(addPortOutput<ParameterInput<Math::Vector3>>(L"position"))
    {
    }

    void createRuntime(ParticleCompileContext& context) const override;

    Blox::InputTyped<Math::Vector3>& position;
    Blox::InputTyped<Math::Vector3>& velocity;
    Blox::OutputTyped<ParameterInput<Math::Vector3>>& result;
};

// velocity + gravity * dt.
class BlockModifierGravity : public BlockModifier
{
public:
    static constexpr const wchar_t* typeName = L"Gravity";

    BlockModifierGravity()
        : BlockModifier(typeName), velocity(addPortInput<Math::Vector3>(L"velocity")),
          result(addPortOutput<ParameterInput<Math::Vector3>>(L"velocity"))
    {
    }

    // Adds "gravity": read from "value" g as (0, -g, 0) or from "x", "y", "z"; written as
    // "x", "y", "z" with six decimals.
    void save(TiXmlElement* element) const override;
    void load(const TiXmlElement* element) override;
    void createRuntime(ParticleCompileContext& context) const override;

    Math::Vector3 gravity{0.0f, -9.8f, 0.0f};

    Blox::InputTyped<Math::Vector3>& velocity;
    Blox::OutputTyped<ParameterInput<Math::Vector3>>& result;
};
