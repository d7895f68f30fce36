/*
 * Compiles a layout depth first, starting from its generator, modifiers and terminator, and pulls
 * in each source block the first time something asks for it. While compiling, it tracks for each
 * block the longest chain of non-parameter blocks up its sources, and it rejects circles and
 * overlong chains. Built run-time objects are collected here until takeEmitter hands them to the
 * emitter.
 */
#include "engine/particles/ParticleCompileContext.h"

#include "engine/particles/BlockEditable.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/particles/ParticleFunction.h"
#include "engine/particles/ParticleGenerator.h"
#include "engine/particles/ParticleLayout.h"
#include "engine/particles/ParticleModifier.h"
#include "engine/particles/ParticleParameter.h"
#include "engine/particles/ParticleTerminator.h"

#include <algorithm>

ParticleCompileContext::ParticleCompileContext(const ParticleLayout& layout)
    : layout_(&layout), emitter_(std::make_unique<ParticleEmitter>())
{
    emitter_->worldEmitting = layout.worldEmitting;
}

ParticleCompileContext::~ParticleCompileContext() = default;

const BlockEditable& ParticleCompileContext::editable(const Blox::Block& block)
{
    // A dynamic_cast on a reference throws std::bad_cast when the block is not a BlockEditable.
    return dynamic_cast<const BlockEditable&>(block);
}

void ParticleCompileContext::compile(const BlockEditable& block)
{
    const auto built = heights.find(&block);
    if (built != heights.end())
    {
        // A block that is already built only reports its stored height to the block that asked for
        // it.
        reachedSource(built->second);
        return;
    }
    // A block that is asked for while its own sources are still being built feeds itself.
    if (!inProgress.insert(&block).second)
        throw ParticleCompileError("function blocks feed each other in a circle");
    // Parameters end a chain; every other block asks for its sources while it is being built.
    const bool chained = dynamic_cast<const BlockParameter*>(&block) == nullptr;
    // sourceHeights.size() is how deeply block builds are nested, so an overlong chain stops here
    // before it recurses further.
    if (chained && sourceHeights.size() > ParticleLayout::maxFunctionChain)
        throw ParticleCompileError("a chain of function blocks is too long");
    sourceHeights.push_back(0);
    block.createRuntime(*this);
    // The height is the largest height reported by the block's sources, plus one for the block
    // itself, or plus nothing for a parameter; a function fed by a function of height 2 and by a
    // parameter gets 3.
    const std::size_t height = sourceHeights.back() + (chained ? 1 : 0);
    sourceHeights.pop_back();
    inProgress.erase(&block);
    heights.emplace(&block, height);
    // A chain may also run through sources that an earlier block had built already.
    if (sourceHeights.empty() && height > ParticleLayout::maxFunctionChain + 1)
        throw ParticleCompileError("a chain of function blocks is too long");
    // Reports this height to the enclosing block, if there is one.
    reachedSource(height);
}

void ParticleCompileContext::reachedSource(std::size_t height)
{
    if (!sourceHeights.empty())
        sourceHeights.back() = std::max(sourceHeights.back(), height);
}

void ParticleCompileContext::reachedBuilt(const BlockEditable& block)
{
    const auto built = heights.find(&block);
    if (built != heights.end())
        reachedSource(built->second);
}

void ParticleCompileContext::addModifier(std::unique_ptr<ParticleModifier> modifier)
{
    modifiers.push_back(std::move(modifier));
}

void ParticleCompileContext::setGenerator(std::unique_ptr<ParticleGenerator> generator_)
{
    generator = std::move(generator_);
}

void ParticleCompileContext::setTerminator(std::unique_ptr<ParticleTerminator> terminator_)
{
    terminator = std::move(terminator_);
}

std::unique_ptr<ParticleEmitter> ParticleCompileContext::takeEmitter()
{
    // A second call finds the emitter already taken and returns null.
    if (!emitter_)
        return nullptr;
    // Parameters are sized to the emitter's current pool before the emitter owns them.
    for (auto& parameter : parameters)
        parameter->resize(emitter_->capacity());
    emitter_->parameters = std::move(parameters);
    emitter_->modifiers = std::move(modifiers);
    emitter_->functions = std::move(functions);
    emitter_->generator = std::move(generator);
    emitter_->terminator = std::move(terminator);
    return std::move(emitter_);
}

std::unique_ptr<ParticleCompileContext> compileParticleLayout(const ParticleLayout& layout)
{
    auto context = std::make_unique<ParticleCompileContext>(layout);
    // The layout must hold a generator and a terminator, since both are dereferenced as they
    // stand.
    context->compile(*layout.generator);
    for (const auto& modifier : layout.modifiers)
        context->compile(*modifier);
    context->compile(*layout.terminator);
    return context;
}
