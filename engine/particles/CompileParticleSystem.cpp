/*
 * Builds a drawable particle component from a layout. compileParticleLayout yields a compile
 * context, and the constructor block is compiled into it. The position, size, colour, alpha and
 * rotation sources are looked up before the emitter is taken out of the context. Material and
 * texture come from the resource managers by name, with the managers' defaults as fallback. An
 * index range and a texture cell are appended to the emitter as extra per-particle parameters.
 * Four mesh modifiers then build, texture, colour and rotate each particle's quad.
 */
#include "engine/particles/CompileParticleSystem.h"

#include "engine/core/NameHash.h"
#include "engine/particles/BlockConstructorGeneric.h"
#include "engine/particles/DistributionRandomTexLayoutPos.h"
#include "engine/particles/LayoutText.h"
#include "engine/particles/ModifierColorApplier.h"
#include "engine/particles/ModifierQuadBuilder.h"
#include "engine/particles/ModifierRotateZ.h"
#include "engine/particles/ModifierTexChannelQuadMapper.h"
#include "engine/particles/ParticleCompileContext.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/particles/ParticleLayout.h"
#include "engine/particles/ParticleMeshComponent.h"
#include "engine/particles/ParticleParameterTypedSimple.h"
#include "engine/render/MaterialInst.h"
#include "engine/render/MaterialMan.h"
#include "engine/render/TextureInst.h"
#include "engine/render/TextureMan.h"

#include <cstdint>
#include <memory>

namespace
{
// Hash of the material channel that receives the particle texture, computed once during static
// initialisation.
const std::uint32_t diffuseChannel = nameHashString("textureDiffuse");

// Adds a parameter that is not burst-collective and sizes it to the emitter's capacity so every
// particle slot has a value. The returned reference stays usable because the emitter owns the
// object through the moved unique_ptr.
template <class T>
ParticleParameterTypedSimple<T>& appendParameter(ParticleEmitter& emitter, DistributionPtr<T> birth)
{
    auto parameter = std::make_unique<ParticleParameterTypedSimple<T>>(std::move(birth), false);
    parameter->resize(emitter.capacity());
    ParticleParameterTypedSimple<T>& result = *parameter;
    emitter.parameters.push_back(std::move(parameter));
    return result;
}
}

std::string particleResourceName(const std::string& path)
{
    // For "fx/spark.tex", folderEnd is 2, fileStart is 3 and dot is 8, giving "fx/spark". In
    // "dir.v2/spark" the only dot comes before fileStart, so the path is returned whole.
    const std::size_t folderEnd = path.find_last_of("/\\");
    const std::size_t fileStart = folderEnd == std::string::npos ? 0 : folderEnd + 1;
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot < fileStart)
        return path;
    return path.substr(0, dot);
}

ParticleMesh::Component* compileParticleSystem(const ParticleLayout& layout)
{
    std::unique_ptr<ParticleCompileContext> context = compileParticleLayout(layout);
    const BlockConstructorGeneric& constructor = dynamic_cast<const BlockConstructorGeneric&>(*layout.constructor);
    context->compile(constructor);
    ParticleFunctionOutput<Math::Vector3>& position = context->sourceFor<Math::Vector3>(constructor.position);
    ParticleFunctionOutput<float>& size = context->sourceFor<float>(constructor.size);
    ParticleFunctionOutput<Math::Vector3>& rgb = context->sourceFor<Math::Vector3>(constructor.rgb);
    ParticleFunctionOutput<float>& alpha = context->sourceFor<float>(constructor.alpha);
    ParticleFunctionOutput<float>& rotation = context->sourceFor<float>(constructor.rotation);
    std::unique_ptr<ParticleEmitter> emitter = context->takeEmitter();

    boost::intrusive_ptr<Material> material =
        materialMan->get(particleResourceName(LayoutText::narrow(constructor.materialPath)));
    if (!material)
        material = materialMan->getDefaultResource();
    boost::intrusive_ptr<MaterialInst> materialInst = createMaterialInst(material);
    boost::intrusive_ptr<Texture> texture =
        textureMan->get(particleResourceName(LayoutText::narrow(constructor.texturePath)));
    if (!texture)
        texture = textureMan->getDefaultResource();
    materialInst->setTexture(diffuseChannel, createTextureInst(texture));

    // This reference is taken before the emitter moves into the component, so parameters can still
    // be appended to the emitter afterwards.
    ParticleEmitter& particles = *emitter;
    std::unique_ptr<ParticleMesh::Component> component(new ParticleMesh::Component(std::move(emitter), materialInst));

    auto& indexRange = appendParameter<ParticleMesh::IndexRange>(particles,
        DistributionPtr<ParticleMesh::IndexRange>(new DistributionFixed<ParticleMesh::IndexRange>(ParticleMesh::IndexRange())));
    // Slice counts are cut to 8 bits, so 256 becomes 0, which the cell distribution treats as a
    // single slice.
    const std::uint8_t columns = static_cast<std::uint8_t>(constructor.sliceX);
    const std::uint8_t rows = static_cast<std::uint8_t>(constructor.sliceY);
    auto& cell = appendParameter<ParticleMesh::TextureLayoutPos>(particles,
        DistributionPtr<ParticleMesh::TextureLayoutPos>(new ParticleMesh::DistributionRandomTexLayoutPos(columns, rows)));

    std::vector<ParticleMesh::ModifierPtr>& modifiers = component->getModifiers();
    // All four modifiers share the index-range parameter, which picks out each particle's
    // vertices. They receive the sources resolved above and the two appended parameters.
    modifiers.emplace_back(new ParticleMesh::ModifierQuadBuilder(position, size, indexRange));
    modifiers.emplace_back(new ParticleMesh::ModifierTexChannelQuadMapper(columns, rows, indexRange, cell));
    modifiers.emplace_back(new ParticleMesh::ModifierColorApplier(indexRange, rgb, alpha));
    modifiers.emplace_back(new ParticleMesh::ModifierRotateZ(indexRange, position, rotation));
    // Ownership of the component passes to the caller as a raw pointer.
    return component.release();
}
