#pragma once

#include "engine/scene/SceneNodeComponent.h"

class SceneNode;

// Makes the particle systems below a node emit one burst and finishes once that burst has died out.
// It lives as a component of the node, which deletes it when it is finished.
class ParticlesStartStopFx : public SceneNodeComponent
{
public:
    // Joins the node's components and switches its emitters on.
    ParticlesStartStopFx(SceneNode* target, bool disableWhenDone);

    void update(double seconds) override;
    // A copy has no target and finishes at its first update.
    SceneNodeComponent* clone() const override;

private:
    explicit ParticlesStartStopFx(bool disableWhenDone);

    SceneNode* target = nullptr;
    bool seenParticles = false;
    bool disableWhenDone;
};
