#pragma once

#include "engine/scene/SceneNodeComponent.h"

class SceneNode;

// Stops the particle emission below a node and finishes once the last particle has died. It lives
// as a component of the node, which deletes it when it is finished.
class ParticlesStopFx : public SceneNodeComponent
{
public:
    // Joins the node's components and switches its emitters off.
    ParticlesStopFx(SceneNode* target, bool disableWhenDone);

    void update(double seconds) override;
    // A copy has no target and finishes at its first update.
    SceneNodeComponent* clone() const override;

private:
    explicit ParticlesStopFx(bool disableWhenDone);

    SceneNode* target = nullptr;
    bool disableWhenDone;
};
