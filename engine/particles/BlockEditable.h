#pragma once

#include "engine/particles/blox/Block.h"
#include "engine/particles/blox/TypedConnector.h"

#include <string>

class ParticleCompileContext;
class TiXmlElement;

// The blocks of a particle graph. Every block type belongs to exactly one of the six categories
// below; the category decides where the block sits in a layout file and in the compiled system.
class BlockEditable : public Blox::Block
{
public:
    // A parameter block's parameter name; for every other block its type name.
    std::wstring caption;

    // Writes the block's child elements into its element of a layout file: "position" (as
    // integers), then what the category and the type add.
    virtual void save(TiXmlElement* element) const;
    // Reads them back. Missing required parts raise TiXmlExt exceptions, bad numbers the
    // conversion's exception; the block keeps what it read before the failure.
    virtual void load(const TiXmlElement* element);
    // Builds the block's run-time objects into the context, asking it for the sources and
    // storages its connectors are linked to, and registers the connectors it serves.
    virtual void createRuntime(ParticleCompileContext& context) const = 0;

protected:
    BlockEditable(int width, int height, std::wstring caption_) : Blox::Block(width, height), caption(std::move(caption_))
    {
    }

    // Ports of modifiers, terminators and constructors: stacked down the left edge in creation
    // order, single-link, with the block growing to fit.
    template <class T>
    Blox::InputTyped<T>& addPortInput(std::wstring name)
    {
        auto& input = appendInput<Blox::InputTyped<T>>(0, std::move(name), 0, nextPortY(), false);
        fitPorts();
        return input;
    }

    template <class T>
    Blox::OutputTyped<T>& addPortOutput(std::wstring name)
    {
        auto& output = appendOutput<Blox::OutputTyped<T>>(0, std::move(name), 0, nextPortY(), false);
        fitPorts();
        return output;
    }

private:
    int nextPortY() const;
    void fitPorts();
};

// A named per-particle value, set at birth and changed by modifiers.
class BlockParameter : public BlockEditable
{
public:
    // Adds "name" (the caption) after the position.
    void save(TiXmlElement* element) const override;
    void load(const TiXmlElement* element) override;

protected:
    BlockParameter() : BlockEditable(100, 40, std::wstring()) {}
};

// Changes one parameter of every live particle each step.
class BlockModifier : public BlockEditable
{
protected:
    explicit BlockModifier(std::wstring caption_) : BlockEditable(170, 50, std::move(caption_)) {}
};

// A value evaluated per particle whenever asked.
class BlockFunction : public BlockEditable
{
protected:
    explicit BlockFunction(std::wstring caption_) : BlockEditable(100, 25, std::move(caption_)) {}

    // Inputs down the left edge (single-link), outputs down the right edge (any number of links).
    template <class T>
    Blox::InputTyped<T>& addFunctionInput(std::wstring name)
    {
        auto& input =
            appendInput<Blox::InputTyped<T>>(0, std::move(name), 0, 15 * static_cast<int>(inputCount()) + 10, false);
        fitPorts();
        return input;
    }

    template <class T>
    Blox::OutputTyped<T>& addFunctionOutput(std::wstring name)
    {
        auto& output = appendOutput<Blox::OutputTyped<T>>(1, std::move(name), width(),
                                                          15 * static_cast<int>(outputCount()) + 10, true);
        fitPorts();
        return output;
    }

private:
    void fitPorts();
};

// Decides when and how many particles are born; a layout has exactly one.
class BlockGenerator : public BlockEditable
{
protected:
    explicit BlockGenerator(std::wstring caption_) : BlockEditable(170, 50, std::move(caption_)) {}
};

// Decides which particles die; a layout has exactly one.
class BlockTerminator : public BlockEditable
{
protected:
    explicit BlockTerminator(std::wstring caption_) : BlockEditable(170, 50, std::move(caption_)) {}
};

// Turns particles into a drawable mesh; a layout has exactly one.
class BlockConstructor : public BlockEditable
{
protected:
    explicit BlockConstructor(std::wstring caption_) : BlockEditable(170, 50, std::move(caption_)) {}
};
