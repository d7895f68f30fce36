#include "engine/particles/ParticleLayout.h"

#include "engine/core/TiXmlExt.h"
#include "engine/particles/BlockConstructorGeneric.h"
#include "engine/particles/BlockFactory.h"
#include "engine/particles/BlockGeneratorSimple.h"
#include "engine/particles/BlockTerminatorConditional.h"
#include "engine/particles/LayoutText.h"

#include <tinyxml.h>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

namespace
{
// The block of category Base that the element's "type" names, loaded from the element. The type
// is looked up among the types of that category only.
template <class Base>
std::unique_ptr<Base> readBlock(const TiXmlElement* element)
{
    const std::wstring type = LayoutText::widen(TiXmlExt::attribute<std::string>(element, "type"));
    const BlockFactory<Base>* factory = BlockFactory<Base>::find(type);
    if (!factory)
        throw TiXmlExt::Exception();
    std::unique_ptr<Base> block = factory->create();
    block->load(element);
    return block;
}

template <class Base>
void readBlocks(const TiXmlElement* list, const char* tag, std::vector<std::unique_ptr<Base>>& blocks)
{
    for (const TiXmlElement* element = list->FirstChildElement(tag); element;
         element = TiXmlExt::nextSiblingElement(element))
        blocks.push_back(readBlock<Base>(element));
}

template <class Base>
void writeBlock(const Base& block, TiXmlElement* element)
{
    for (const BlockFactory<Base>* factory : BlockFactory<Base>::registry())
        if (factory->isOfType(block))
        {
            element->SetAttribute("type", LayoutText::narrow(factory->typeName()));
            block.save(element);
            return;
        }
    // Only registered block types can be named in a file.
    throw TiXmlExt::Exception();
}

template <class Base>
void writeBlocks(const std::vector<std::unique_ptr<Base>>& blocks, TiXmlElement* list, const char* tag)
{
    for (const auto& block : blocks)
        writeBlock(*block, TiXmlExt::appendChildElement(list, tag));
}

// The same error, with the same text, whichever side of a connection names a missing connector.
[[noreturn]] void badConnectorNumber()
{
    throw std::out_of_range("invalid vector<T> subscript");
}

bool isParameter(const Blox::Block& block)
{
    return dynamic_cast<const BlockParameter*>(&block) != nullptr;
}

// The upstream walk of the check. Each block is walked once and remembers the longest chain of
// blocks up its sources (the result only ever turns false, so a second walk adds nothing, and a
// graph of shared sources stays linear); a source that is still on the path being walked is a
// circle, which no compilation could finish. The walk goes no deeper than the longest chain a layout
// may have, so a long chain in a file cannot exhaust the stack.
class CheckWalk
{
public:
    bool ok = true;

    void examine(const Blox::Block& block)
    {
        if (walkInputs(block) - 1 > ParticleLayout::maxFunctionChain)
            ok = false;
        for (std::size_t i = 0; i < block.outputCount(); ++i)
            if (block.output(i).linkCount() == 0)
                ok = false;
    }

private:
    // The number of blocks in the longest chain from this block up its sources, itself included.
    std::size_t walkInputs(const Blox::Block& block)
    {
        path.insert(&block);
        std::size_t longest = 0;
        for (std::size_t i = 0; i < block.inputCount(); ++i)
        {
            const Blox::Input& input = block.input(i);
            if (input.linkCount() == 0)
            {
                ok = false;
                continue;
            }
            const Blox::Block& source = input.link(0).owner();
            if (isParameter(source))
                continue;
            const auto known = heights.find(&source);
            if (known != heights.end())
            {
                longest = std::max(longest, known->second);
                continue;
            }
            if (path.count(&source) || path.size() > ParticleLayout::maxFunctionChain)
            {
                ok = false;
                continue;
            }
            longest = std::max(longest, walkInputs(source));
        }
        path.erase(&block);
        heights[&block] = longest + 1;
        return longest + 1;
    }

    std::set<const Blox::Block*> path;
    std::map<const Blox::Block*, std::size_t> heights;
};
}

ParticleLayout::ParticleLayout()
{
    reset();
}

// Blocks drop their links on both sides as they go, so they may go in any order.
ParticleLayout::~ParticleLayout() = default;

void ParticleLayout::reset()
{
    parameters.clear();
    modifiers.clear();
    functions.clear();
    generator = std::make_unique<BlockGeneratorSimple>();
    terminator = std::make_unique<BlockTerminatorConditional>();
    constructor = std::make_unique<BlockConstructorGeneric>();
    worldEmitting = true;
}

void ParticleLayout::read(const TiXmlDocument& document)
{
    reset();
    const TiXmlElement* root = document.FirstChildElement("particles_layout");
    if (!root)
        throw TiXmlExt::ElementException(document.Value(), "particles_layout");

    if (const TiXmlElement* world = root->FirstChildElement("world_emitting"))
        worldEmitting = TiXmlExt::attribute<int>(world, "value") != 0;
    readBlocks(TiXmlExt::childElement(root, "parameters"), "parameter", parameters);
    readBlocks(TiXmlExt::childElement(root, "modifiers"), "modifier", modifiers);
    readBlocks(TiXmlExt::childElement(root, "functions"), "function", functions);
    generator = readBlock<BlockGenerator>(TiXmlExt::childElement(root, "generator"));
    terminator = readBlock<BlockTerminator>(TiXmlExt::childElement(root, "terminator"));
    constructor = readBlock<BlockConstructor>(TiXmlExt::childElement(root, "constructor"));

    const TiXmlElement* connections = TiXmlExt::childElement(root, "connections");
    for (const TiXmlElement* c = connections->FirstChildElement("connection"); c; c = TiXmlExt::nextSiblingElement(c))
    {
        const auto inputBlock = TiXmlExt::attribute<unsigned int>(c, "input_block");
        const auto inputIndex = TiXmlExt::attribute<unsigned int>(c, "input_index");
        const auto outputBlock = TiXmlExt::attribute<unsigned int>(c, "output_block");
        const auto outputIndex = TiXmlExt::attribute<unsigned int>(c, "output_index");
        const BlockEditable& in = blockByIndex(inputBlock);
        const BlockEditable& out = blockByIndex(outputBlock);
        if (inputIndex >= in.inputCount() || outputIndex >= out.outputCount())
            badConnectorNumber();
        // No type test here: a link between different value types is found when compiling.
        in.input(inputIndex).connect(out.output(outputIndex));
    }

    listeners.call(&ParticleLayoutListener::layoutChanged, *this);
}

void ParticleLayout::write(TiXmlDocument& document) const
{
    TiXmlElement* root = document.InsertEndChild(TiXmlElement("particles_layout"))->ToElement();
    TiXmlExt::appendChildElement(root, "world_emitting")->SetAttribute("value", worldEmitting ? 1 : 0);
    writeBlocks(parameters, TiXmlExt::appendChildElement(root, "parameters"), "parameter");
    writeBlocks(modifiers, TiXmlExt::appendChildElement(root, "modifiers"), "modifier");
    writeBlocks(functions, TiXmlExt::appendChildElement(root, "functions"), "function");
    writeBlock(*generator, TiXmlExt::appendChildElement(root, "generator"));
    writeBlock(*terminator, TiXmlExt::appendChildElement(root, "terminator"));
    writeBlock(*constructor, TiXmlExt::appendChildElement(root, "constructor"));

    const std::size_t blockCount = parameters.size() + modifiers.size() + functions.size() + 3;
    std::map<const Blox::Block*, std::size_t> numbers;
    for (std::size_t n = 0; n < blockCount; ++n)
        numbers[&blockByIndex(n)] = n;

    TiXmlElement* connections = TiXmlExt::appendChildElement(root, "connections");
    for (std::size_t n = 0; n < blockCount; ++n)
    {
        const BlockEditable& block = blockByIndex(n);
        for (std::size_t i = 0; i < block.inputCount(); ++i)
        {
            const Blox::Input& input = block.input(i);
            for (std::size_t k = 0; k < input.linkCount(); ++k)
            {
                const Blox::Output& output = input.link(k);
                const Blox::Block& source = output.owner();
                std::size_t o = 0;
                while (&source.output(o) != &output)
                    ++o;
                TiXmlElement* c = TiXmlExt::appendChildElement(connections, "connection");
                c->SetAttribute("input_block", static_cast<int>(n));
                c->SetAttribute("input_index", static_cast<int>(i));
                c->SetAttribute("output_block", static_cast<int>(numbers.at(&source)));
                c->SetAttribute("output_index", static_cast<int>(o));
            }
        }
    }
}

BlockEditable& ParticleLayout::blockByIndex(std::size_t n) const
{
    if (n < parameters.size())
        return *parameters[n];
    n -= parameters.size();
    if (n < modifiers.size())
        return *modifiers[n];
    n -= modifiers.size();
    if (n < functions.size())
        return *functions[n];
    n -= functions.size();
    if (n == 1)
        return *terminator;
    if (n == 2)
        return *constructor;
    return *generator;
}

bool ParticleLayout::check() const
{
    CheckWalk walk;
    for (const auto& modifier : modifiers)
        walk.examine(*modifier);
    walk.examine(*terminator);
    walk.examine(*constructor);
    return walk.ok;
}
