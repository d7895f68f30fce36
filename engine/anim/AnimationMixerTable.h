#pragma once

#include "engine/anim/AnimationApplier.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class AnimationInst;
class SceneNode;

// The one table of mixers, per applier a mixer per priority. Mixers are made on first use and
// reused for every node and frame; the appliers are walked in a fixed order, each one's priorities
// in ascending order.
class AnimationMixerTable
{
public:
    typedef std::map<unsigned int, std::unique_ptr<AnimationMixer>> PriorityMixers;
    typedef std::vector<std::pair<const AnimationApplier<SceneNode>*, PriorityMixers>> ApplierList;

    AnimationMixerTable();

    void clear();
    void push(unsigned int priority, float weight, const AnimationInst& instance, const AnimationApplier<SceneNode>& applier);
    // Blends and writes every mixer that holds values; priority 0 is absolute.
    void apply(SceneNode& node);

    const ApplierList& getAppliers() const { return appliers; }

private:
    ApplierList appliers;
};

// The table of the program, made on first use.
AnimationMixerTable& animationMixerTable();

// The three steps of mixing one node's tracks on the program's table.
void clearAnimationMixers();
void pushAnimationMixerValue(unsigned int priority, float weight, const AnimationInst& instance,
    const AnimationApplier<SceneNode>& applier);
void applyAnimationMixers(SceneNode& node);

// The applier named in ".animset" files, or null for a name that has none.
AnimationApplier<SceneNode>* findAnimationApplier(const std::string& name);
