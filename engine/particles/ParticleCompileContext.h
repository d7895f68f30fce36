#pragma once

#include "engine/particles/ParticleCompileError.h"
#include "engine/particles/ParticleFunctionOutput.h"
#include "engine/particles/ParticleStorageTyped.h"
#include "engine/particles/blox/Links.h"

#include <boost/any.hpp>

#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <vector>

class BlockEditable;
class ParticleEmitter;
class ParticleFunction;
class ParticleGenerator;
class ParticleLayout;
class ParticleModifier;
class ParticleParameter;
class ParticleTerminator;

// Turns a checked layout into a running emitter. Blocks are compiled on demand: a block that asks
// for the source behind one of its inputs (or the parameter behind its result) gets the owning
// block compiled first, so blocks are built in the order they are first needed and a block that
// nothing needs is never built. Every compiled block files its run-time objects and registers the
// connectors it serves here.
//
// Links are made without a type test when a layout is read, so a source or storage of another
// value type than asked raises boost::bad_any_cast; a link nothing can serve raises
// ParticleCompileError, and so does a chain of function blocks longer than the layout allows.
class ParticleCompileContext
{
public:
    explicit ParticleCompileContext(const ParticleLayout& layout);
    ParticleCompileContext(const ParticleCompileContext&) = delete;
    ParticleCompileContext& operator=(const ParticleCompileContext&) = delete;
    ~ParticleCompileContext();

    const ParticleLayout& layout() const { return *layout_; }
    // The emitter being built (null once taken).
    ParticleEmitter* emitter() const { return emitter_.get(); }

    // Builds the block's run-time objects unless it has been built already.
    void compile(const BlockEditable& block);

    // The run-time value source behind the output at the input's first link.
    template <class T>
    ParticleFunctionOutput<T>& sourceFor(const Blox::Input& input)
    {
        if (input.linkCount() == 0)
            throw ParticleCompileError("an input has no source");
        const Blox::Output& output = input.link(0);
        return *boost::any_cast<ParticleFunctionOutput<T>*>(served(sources, output, output.owner()));
    }

    // The run-time storage of the parameter input at the output's first link.
    template <class T>
    ParticleStorageTyped<T>& storageFor(const Blox::Output& output)
    {
        if (output.linkCount() == 0)
            throw ParticleCompileError("a result drives no parameter");
        const Blox::Input& input = output.link(0);
        return *boost::any_cast<ParticleStorageTyped<T>*>(served(storages, input, input.owner()));
    }

    template <class T>
    void registerSource(const Blox::Output& output, ParticleFunctionOutput<T>& source)
    {
        sources[&output] = &source;
    }

    template <class T>
    void registerStorage(const Blox::Input& input, ParticleStorageTyped<T>& storage)
    {
        storages[&input] = &storage;
    }

    // Files a block's run-time object; the reference stays valid while the context or the emitter
    // taken from it lives.
    template <class P>
    P& addParameter(std::unique_ptr<P> parameter)
    {
        P& result = *parameter;
        parameters.push_back(std::move(parameter));
        return result;
    }
    template <class F>
    F& addFunction(std::unique_ptr<F> function)
    {
        F& result = *function;
        functions.push_back(std::move(function));
        return result;
    }
    void addModifier(std::unique_ptr<ParticleModifier> modifier);
    void setGenerator(std::unique_ptr<ParticleGenerator> generator);
    void setTerminator(std::unique_ptr<ParticleTerminator> terminator);

    // Hands the compiled parameters (resized to the pool), modifiers, functions, generator and
    // terminator to the emitter and gives it to the caller.
    std::unique_ptr<ParticleEmitter> takeEmitter();

private:
    template <class Key>
    const boost::any& served(std::map<const Key*, boost::any>& map, const Key& connector, const Blox::Block& owner)
    {
        auto it = map.find(&connector);
        if (it == map.end())
        {
            compile(editable(owner));
            it = map.find(&connector);
            if (it == map.end())
                throw ParticleCompileError("a link reaches a connector that no block serves");
        }
        else
            reachedBuilt(editable(owner));
        return it->second;
    }

    static const BlockEditable& editable(const Blox::Block& block);

    const ParticleLayout* layout_;
    std::unique_ptr<ParticleEmitter> emitter_;
    std::map<const Blox::Output*, boost::any> sources;
    std::map<const Blox::Input*, boost::any> storages;
    std::vector<std::unique_ptr<ParticleParameter>> parameters;
    std::vector<std::unique_ptr<ParticleModifier>> modifiers;
    std::vector<std::unique_ptr<ParticleFunction>> functions;
    std::unique_ptr<ParticleGenerator> generator;
    std::unique_ptr<ParticleTerminator> terminator;
    // Tells the block being built how long a chain the source it asked for heads.
    void reachedSource(std::size_t height);
    // The same for a source built before.
    void reachedBuilt(const BlockEditable& block);

    // Every block built, with the number of blocks in the longest chain from it up its sources
    // (parameters not counted).
    std::map<const BlockEditable*, std::size_t> heights;
    std::set<const BlockEditable*> inProgress;
    // One entry per block being built, innermost last: the longest chain its sources head so far.
    std::vector<std::size_t> sourceHeights;
};

// Compiles the layout's generator, modifiers (in list order) and terminator; the constructor is
// left to the mesh that draws the particles, which takes the emitter afterwards.
std::unique_ptr<ParticleCompileContext> compileParticleLayout(const ParticleLayout& layout);
