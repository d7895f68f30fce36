#pragma once

#include "engine/particles/BlockEditable.h"
#include "engine/particles/Distribution.h"
#include "platform/math/Vector3.h"

// A per-particle value of type T ("Float" or "Vector3"): born from its distribution (sampled once
// per burst instead of once per particle when burstCollective is set), read through its output,
// rewritten by the modifiers linked to its input.
template <class T>
struct BlockParameterTypeName;
template <>
struct BlockParameterTypeName<float>
{
    static constexpr const wchar_t* value = L"Float";
};
template <>
struct BlockParameterTypeName<Math::Vector3>
{
    static constexpr const wchar_t* value = L"Vector3";
};

template <class T>
class BlockParameterTyped : public BlockParameter
{
public:
    static constexpr const wchar_t* typeName = BlockParameterTypeName<T>::value;

    BlockParameterTyped()
        : distribution(new DistributionFixed<T>(T())),
          valueOutput(appendOutput<Blox::OutputTyped<T>>(1, std::wstring(), 100, 10, true)),
          modifierInput(appendInput<Blox::InputTyped<ParameterInput<T>>>(1, std::wstring(), 100, 25, true))
    {
    }

    // Adds "burstCollective" and "distribution" after the name.
    void save(TiXmlElement* element) const override;
    void load(const TiXmlElement* element) override;
    void createRuntime(ParticleCompileContext& context) const override;

    DistributionPtr<T> distribution;
    bool burstCollective = false;

    Blox::OutputTyped<T>& valueOutput;
    Blox::InputTyped<ParameterInput<T>>& modifierInput;
};

extern template class BlockParameterTyped<float>;
extern template class BlockParameterTyped<Math::Vector3>;

// Where the emitter stood when the particle was born; no modifier can change it.
class BlockParameterSpawnGlobalPosition : public BlockParameter
{
public:
    static constexpr const wchar_t* typeName = L"Spawn Global Position";

    BlockParameterSpawnGlobalPosition()
        : valueOutput(appendOutput<Blox::OutputTyped<Math::Vector3>>(1, std::wstring(), 100, 10, true))
    {
    }

    void createRuntime(ParticleCompileContext& context) const override;

    Blox::OutputTyped<Math::Vector3>& valueOutput;
};
