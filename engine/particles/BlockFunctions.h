/*
 * Declares the function block types. Each constructor adds its connectors through addFunctionInput
 * and addFunctionOutput in member declaration order, because members are initialized in that
 * order. That order fixes each connector's vertical slot and the block's height. The members keep
 * the references those calls return. Each type's static typeName is both its caption and the name
 * the factory matches exactly in layout files. The arithmetic types share BlockFunctionBinary and
 * differ only in type name, result label and types.
 */
#pragma once

#include "engine/particles/BlockEditable.h"
#include "engine/particles/Distribution.h"
#include "engine/particles/InterpTrack.h"
#include "platform/math/Vector3.h"

// The function block types: value sources evaluated per particle. Their outputs may feed any
// number of inputs.

// A fresh sample of a float distribution on every evaluation.
class BlockFunctionDistrib : public BlockFunction
{
public:
    // Renaming this string stops existing layout files from finding this type.
    static constexpr const wchar_t* typeName = L"Distribution";

    // The block starts with a fixed distribution at 0 until a file or the editor replaces it. Its
    // only output has an empty label.
    BlockFunctionDistrib()
        : BlockFunction(typeName), distribution(new DistributionFixed<float>(0.0f)),
          result(addFunctionOutput<float>(std::wstring()))
    {
    }

    // Adds "distribution".
    void save(TiXmlElement* element) const override;
    // Replaces the distribution with the one read from "distribution".
    void load(const TiXmlElement* element) override;
    void createRuntime(ParticleCompileContext& context) const override;

    // This pointer is never null after construction, and save dereferences it.
    DistributionPtr<float> distribution;
    Blox::OutputTyped<float>& result;
};

// A fresh sample of a vector distribution on every evaluation.
class BlockFunctionDistribVector : public BlockFunction
{
public:
    static constexpr const wchar_t* typeName = L"Distribution3";

    // The block starts with a fixed distribution of a default-constructed vector.
    BlockFunctionDistribVector()
        : BlockFunction(typeName), distribution(new DistributionFixed<Math::Vector3>(Math::Vector3())),
          result(addFunctionOutput<Math::Vector3>(std::wstring()))
    {
    }

    void save(TiXmlElement* element) const override;
    void load(const TiXmlElement* element) override;
    void createRuntime(ParticleCompileContext& context) const override;

    // The constructor sets it and load replaces it, and save dereferences it.
    DistributionPtr<Math::Vector3> distribution;
    Blox::OutputTyped<Math::Vector3>& result;
};

// A vector's three components.
class BlockFunctionSplit : public BlockFunction
{
public:
    static constexpr const wchar_t* typeName = L"Split";

    // The input sits at 10 on the left. The outputs x, y and z sit at 10, 25 and 40 on the right
    // edge, which gives a height of 50.
    BlockFunctionSplit()
        : BlockFunction(typeName), vector(addFunctionInput<Math::Vector3>(L"vector")),
          x(addFunctionOutput<float>(L"x")), y(addFunctionOutput<float>(L"y")), z(addFunctionOutput<float>(L"z"))
    {
    }

    void createRuntime(ParticleCompileContext& context) const override;
    // Keep these declared in this order, because it sets the order in which the connectors are
    // created.
    Blox::InputTyped<Math::Vector3>& vector;
    Blox::OutputTyped<float>& x;
    Blox::OutputTyped<float>& y;
    Blox::OutputTyped<float>& z;
};

// A vector from three floats.
class BlockFunctionJoin : public BlockFunction
{
public:
    static constexpr const wchar_t* typeName = L"Join";

    // The three inputs stack at 10, 25 and 40 on the left, and the single output sits at 10 on the
    // right edge.
    BlockFunctionJoin()
        : BlockFunction(typeName), x(addFunctionInput<float>(L"x")), y(addFunctionInput<float>(L"y")),
          z(addFunctionInput<float>(L"z")), vector(addFunctionOutput<Math::Vector3>(L"vector"))
    {
    }

    void createRuntime(ParticleCompileContext& context) const override;
    Blox::InputTyped<float>& x;
    Blox::InputTyped<float>& y;
    Blox::InputTyped<float>& z;
    Blox::OutputTyped<Math::Vector3>& vector;
};

// Two inputs "x" and "y" of types X and Y and one output of type R; the arithmetic blocks differ
// only in their type name, result label and types.
template <class X, class Y, class R>
class BlockFunctionBinary : public BlockFunction
{
public:
    // Declaration order puts x in the upper input slot at 10 and y below it at 25.
    Blox::InputTyped<X>& x;
    Blox::InputTyped<Y>& y;
    Blox::OutputTyped<R>& result;

protected:
    // resultName is only the output's label. Each subclass picks the operation in its own
    // createRuntime.
    BlockFunctionBinary(const wchar_t* typeName, const wchar_t* resultName)
        : BlockFunction(typeName), x(addFunctionInput<X>(L"x")), y(addFunctionInput<Y>(L"y")),
          result(addFunctionOutput<R>(resultName))
    {
    }
};

// The float sum of x and y. Its output may feed any number of inputs.
class BlockFunctionAdd : public BlockFunctionBinary<float, float, float>
{
public:
    static constexpr const wchar_t* typeName = L"Add";
    BlockFunctionAdd() : BlockFunctionBinary(typeName, L"x+y") {}
    void createRuntime(ParticleCompileContext& context) const override;
};

class BlockFunctionSub : public BlockFunctionBinary<float, float, float>
{
public:
    static constexpr const wchar_t* typeName = L"Sub";
    BlockFunctionSub() : BlockFunctionBinary(typeName, L"x-y") {}
    void createRuntime(ParticleCompileContext& context) const override;
};

class BlockFunctionMul : public BlockFunctionBinary<float, float, float>
{
public:
    // The name "Mul" is kept apart from "Scale (vector)", which multiplies a vector by a float.
    static constexpr const wchar_t* typeName = L"Mul";
    BlockFunctionMul() : BlockFunctionBinary(typeName, L"x*y") {}
    void createRuntime(ParticleCompileContext& context) const override;
};

class BlockFunctionDiv : public BlockFunctionBinary<float, float, float>
{
public:
    static constexpr const wchar_t* typeName = L"Div";
    BlockFunctionDiv() : BlockFunctionBinary(typeName, L"x/y") {}
    void createRuntime(ParticleCompileContext& context) const override;
};

class BlockFunctionAddVector : public BlockFunctionBinary<Math::Vector3, Math::Vector3, Math::Vector3>
{
public:
    // The type names of the vector variants contain spaces and parentheses, and layout files must
    // match them exactly.
    static constexpr const wchar_t* typeName = L"Add (vector)";
    BlockFunctionAddVector() : BlockFunctionBinary(typeName, L"x+y") {}
    void createRuntime(ParticleCompileContext& context) const override;
};

class BlockFunctionSubVector : public BlockFunctionBinary<Math::Vector3, Math::Vector3, Math::Vector3>
{
public:
    static constexpr const wchar_t* typeName = L"Sub (vector)";
    BlockFunctionSubVector() : BlockFunctionBinary(typeName, L"x-y") {}
    void createRuntime(ParticleCompileContext& context) const override;
};

class BlockFunctionScaleVector : public BlockFunctionBinary<Math::Vector3, float, Math::Vector3>
{
public:
    static constexpr const wchar_t* typeName = L"Scale (vector)";
    // Here x is the vector input and y the float factor.
    BlockFunctionScaleVector() : BlockFunctionBinary(typeName, L"x*y") {}
    void createRuntime(ParticleCompileContext& context) const override;
};

// max(min(x, upper), lower). Layout files store no bounds, so a block read from a file keeps
// both at 0 and yields 0; data files rely on that.
class BlockFunctionClamp : public BlockFunction
{
public:
    static constexpr const wchar_t* typeName = L"Clamp";

    BlockFunctionClamp()
        : BlockFunction(typeName), x(addFunctionInput<float>(L"x")), result(addFunctionOutput<float>(L"[x]"))
    {
    }

    void createRuntime(ParticleCompileContext& context) const override;
    // Neither bound is saved or loaded, so only code can set them before compilation.
    float lower = 0.0f;
    float upper = 0.0f;

    Blox::InputTyped<float>& x;
    Blox::OutputTyped<float>& result;
};

// One track evaluated at x.
class BlockFunctionInterpTrack : public BlockFunction
{
public:
    static constexpr const wchar_t* typeName = L"InterpTrack";

    BlockFunctionInterpTrack()
        : BlockFunction(typeName), x(addFunctionInput<float>(L"x")), result(addFunctionOutput<float>(L"y"))
    {
    }

    // Adds "track".
    void save(TiXmlElement* element) const override;
    void load(const TiXmlElement* element) override;
    void createRuntime(ParticleCompileContext& context) const override;

    // load reads this track in place, and createRuntime hands it to the run-time function.
    InterpTrack track;

    Blox::InputTyped<float>& x;
    Blox::OutputTyped<float>& result;
};

// Three tracks evaluated at x, giving a vector.
class BlockFunctionInterpTrack3 : public BlockFunction
{
public:
    static constexpr const wchar_t* typeName = L"InterpTrack3";

    BlockFunctionInterpTrack3()
        : BlockFunction(typeName), x(addFunctionInput<float>(L"x")), result(addFunctionOutput<Math::Vector3>(L"v"))
    {
    }

    // Adds "trackX", "trackY" and "trackZ".
    void save(TiXmlElement* element) const override;
    void load(const TiXmlElement* element) override;
    void createRuntime(ParticleCompileContext& context) const override;

    // Each component has its own track, saved in its own element.
    InterpTrack trackX;
    InterpTrack trackY;
    InterpTrack trackZ;

    // The single input is shared by all three tracks.
    Blox::InputTyped<float>& x;
    Blox::OutputTyped<Math::Vector3>& result;
};
