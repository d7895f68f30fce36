/*
 * Keeps the program's one table of mixers. The constructor lists the known appliers in a fixed
 * order, and push files each instance's value under its applier and priority. apply then blends
 * and writes every non-empty mixer into a node in that order. clear empties the mixers but keeps
 * them, so their room is reused for the next node. The free functions run these steps on the table
 * made at first use.
 */
#include "engine/anim/AnimationMixerTable.h"

#include "engine/anim/SceneNodeAnimationAppliers.h"
#include "engine/anim/SceneObject2dAnimationAppliers.h"

AnimationMixerTable::AnimationMixerTable()
{
    // Per node, properties are written in this list's order, not in the order tracks are pushed.
    const AnimationApplier<SceneNode>* order[] = {
        &SceneNodePositionAnimationApplier::instance(),
        &SceneNodeRotationAnimationApplier::instance(),
        &SceneObject2dAlphaApplier::instance(),
        &SceneObject2dPictureApplier::instance(),
        &SceneNodeRecursiveAlphaApplier::instance(),
        &SceneObject2dEnabledApplier::instance(),
        &SceneObject2dVisibleApplier::instance(),
        &SceneObject2dRotationApplier::instance(),
        &SceneObject2dScaleApplier::instance(),
    };
    for (const AnimationApplier<SceneNode>* applier : order)
        appliers.emplace_back(applier, PriorityMixers());
}

void AnimationMixerTable::clear()
{
    for (auto& entry : appliers)
        for (auto& mixer : entry.second)
            mixer.second->clear();
}

void AnimationMixerTable::push(unsigned int priority, float weight, const AnimationInst& instance,
    const AnimationApplier<SceneNode>& applier)
{
    auto entry = appliers.begin();
    // A linear search by pointer identity over the applier list.
    while (entry != appliers.end() && entry->first != &applier)
        ++entry;
    // An applier made outside the fixed list is applied after all of it.
    if (entry == appliers.end())
        entry = appliers.emplace(appliers.end(), &applier, PriorityMixers());
    // operator[] makes an empty slot for a new priority, which is then filled with the applier's
    // own mixer type. The map keeps priorities ascending for apply.
    std::unique_ptr<AnimationMixer>& mixer = entry->second[priority];
    if (!mixer)
        mixer = applier.createMixer();
    mixer->push(weight, instance);
}

void AnimationMixerTable::apply(SceneNode& node)
{
    // Priority 0 writes absolutely. An empty mixer is skipped, so a property that no track touched
    // keeps its value.
    for (auto& entry : appliers)
        for (auto& mixer : entry.second)
            if (!mixer.second->isEmpty())
                entry.first->blendAndApply(node, *mixer.second, mixer.first == 0);
}

AnimationMixerTable& animationMixerTable()
{
    static AnimationMixerTable table;
    return table;
}

void clearAnimationMixers()
{
    animationMixerTable().clear();
}

void pushAnimationMixerValue(unsigned int priority, float weight, const AnimationInst& instance,
    const AnimationApplier<SceneNode>& applier)
{
    animationMixerTable().push(priority, weight, instance, applier);
}

void applyAnimationMixers(SceneNode& node)
{
    animationMixerTable().apply(node);
}

AnimationApplier<SceneNode>* findAnimationApplier(const std::string& name)
{
    static const struct
    {
        const char* name;
        AnimationApplier<SceneNode>* applier;
    } table[] = {
        {"position", &SceneNodePositionAnimationApplier::instance()},
        {"rotation", &SceneNodeRotationAnimationApplier::instance()},
        {"alpha", &SceneObject2dAlphaApplier::instance()},
        {"picture", &SceneObject2dPictureApplier::instance()},
        {"scale", &SceneObject2dScaleApplier::instance()},
        {"rotationZ", &SceneObject2dRotationApplier::instance()},
        {"visible", &SceneObject2dVisibleApplier::instance()},
        {"enabled", &SceneObject2dEnabledApplier::instance()},
    };
    // The match is exact and case-sensitive. The recursive alpha applier has no name here, so
    // files cannot select it.
    for (const auto& entry : table)
        if (name == entry.name)
            return entry.applier;
    return nullptr;
}
