#pragma once

#include "engine/core/Callback.h"
#include "engine/core/CallbackSystem.h"
#include "engine/particles/BlockEditable.h"

#include <cstddef>
#include <memory>
#include <vector>

class TiXmlDocument;
class ParticleLayout;

// Told after a layout has been read.
class ParticleLayoutListener : public Callback<ParticleLayoutListener>
{
public:
    virtual void layoutChanged(ParticleLayout& layout) = 0;
};

// The block graph of one particle system as stored in a ".psysl" file (root "particles_layout").
// It owns its blocks. Blocks are numbered for the file's connections: parameters from 0, then
// modifiers, then functions, then the generator, the terminator and the constructor; any larger
// number names the generator again.
class ParticleLayout
{
public:
    // The most blocks a chain of sources above a modifier, the terminator or the constructor may
    // hold. Values are pulled through such a chain by recursion, when compiling as when running.
    static constexpr std::size_t maxFunctionChain = 256;

    ParticleLayout();
    ParticleLayout(const ParticleLayout&) = delete;
    ParticleLayout& operator=(const ParticleLayout&) = delete;
    ~ParticleLayout();

    // Replaces the graph with the document's. A missing required element or attribute raises the
    // TiXmlExt exception, an unknown block or distribution type TiXmlExt::Exception, a connector
    // number beyond a block's connectors std::out_of_range. After a failure the layout holds what
    // was read before it and should be discarded.
    void read(const TiXmlDocument& document);
    // Writes the whole graph as a "particles_layout" element appended to the document; every
    // block writes its own children.
    void write(TiXmlDocument& document) const;

    // The block with the given file number (see the class comment).
    BlockEditable& blockByIndex(std::size_t n) const;
    // True when the graph can be compiled: every modifier result drives a parameter, and every
    // input of the modifiers, the terminator and the constructor is fed, as is every input of every
    // function block that feeds them. Function blocks that feed each other in a circle fail it, and
    // so does a chain of blocks longer than maxFunctionChain.
    bool check() const;

    // Empties the graph and puts default generator, terminator and constructor blocks in place.
    void reset();

    CallbackSystem<ParticleLayoutListener> listeners;
    std::vector<std::unique_ptr<BlockParameter>> parameters;
    // In the order they run.
    std::vector<std::unique_ptr<BlockModifier>> modifiers;
    std::vector<std::unique_ptr<BlockFunction>> functions;
    std::unique_ptr<BlockGenerator> generator;
    std::unique_ptr<BlockTerminator> terminator;
    std::unique_ptr<BlockConstructor> constructor;
    // Particles live in world space rather than in the space of the node that emits them.
    bool worldEmitting = true;
};
