/*
 * Fills each block-type registry with its factories, one line per type, guarded so that the list
 * is added only once per run.
 */
#include "engine/particles/RegisterParticleBlockTypes.h"

#include "engine/particles/BlockConstructorGeneric.h"
#include "engine/particles/BlockFactory.h"
#include "engine/particles/BlockFunctions.h"
#include "engine/particles/BlockGeneratorSimple.h"
#include "engine/particles/BlockModifiers.h"
#include "engine/particles/BlockParameterTyped.h"
#include "engine/particles/BlockTerminatorConditional.h"

namespace
{
// Registers the single factory instance for block type T in the registry of base Base.
template <class Base, class T>
void add()
{
    BlockFactory<Base>::add(BlockFactoryTyped<Base, T>::instance());
}
}

// One explicit list instead of self-registering statics: the registries' order is the order of
// this list, whatever order the linker puts translation units in.
void registerParticleBlockTypes()
{
    static bool registered = false;
    if (registered)
        return;
    // Set before the first add, so any call made while the adds run returns at once instead of
    // adding the list a second time.
    registered = true;

    // Within each registry, entries keep the order of this list. For example, the float parameter
    // comes before the vector parameter, which comes before the spawn position.
    add<BlockParameter, BlockParameterTyped<float>>();
    add<BlockParameter, BlockParameterTyped<Math::Vector3>>();
    add<BlockParameter, BlockParameterSpawnGlobalPosition>();
    add<BlockModifier, BlockModifierLinearAddition>();
    add<BlockModifier, BlockModifierVelocityMove>();
    add<BlockModifier, BlockModifierGravity>();
    add<BlockGenerator, BlockGeneratorSimple>();
    add<BlockTerminator, BlockTerminatorConditional>();
    add<BlockConstructor, BlockConstructorGeneric>();
    // The function registry gets fourteen entries, in this order.
    add<BlockFunction, BlockFunctionDistrib>();
    add<BlockFunction, BlockFunctionDistribVector>();
    add<BlockFunction, BlockFunctionSplit>();
    add<BlockFunction, BlockFunctionJoin>();
    add<BlockFunction, BlockFunctionAdd>();
    add<BlockFunction, BlockFunctionSub>();
    add<BlockFunction, BlockFunctionMul>();
    add<BlockFunction, BlockFunctionDiv>();
    add<BlockFunction, BlockFunctionAddVector>();
    add<BlockFunction, BlockFunctionSubVector>();
    add<BlockFunction, BlockFunctionScaleVector>();
    add<BlockFunction, BlockFunctionClamp>();
    add<BlockFunction, BlockFunctionInterpTrack>();
    add<BlockFunction, BlockFunctionInterpTrack3>();
}
