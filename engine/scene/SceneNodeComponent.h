#pragma once

#include "engine/scene/SceneNodeCopyList.h"

class MeshComponent;
class RenderableComponent;
class SceneNode;

// Behaviour or drawing attached to a scene node. The node updates its components every frame, tells
// them when its world transform changed, and deletes them with itself; deleting a component that
// is still attached takes it off its node.
class SceneNodeComponent
{
public:
    SceneNodeComponent() = default;
    virtual ~SceneNodeComponent();

    virtual void update(double seconds);
    virtual void attach(SceneNode* node);
    virtual void detach();
    // Called after the owner's world transform was recomputed.
    virtual void onTransformUpdated();
    virtual MeshComponent* asMeshComponent();
    virtual RenderableComponent* asRenderable();
    // A new component of the same kind, copied from this one and not attached.
    virtual SceneNodeComponent* clone() const = 0;
    // Lets a copied component point at the copies of the nodes its source pointed at.
    virtual void remapReferences(const SceneNodeCopyList& copies);

    SceneNode* getOwner() const { return owner; }
    // A component that is done raises this; its node then removes and deletes it.
    bool isFinished() const { return finished; }
    void setFinished(bool done) { finished = done; }

protected:
    // A copy starts detached and unfinished.
    SceneNodeComponent(const SceneNodeComponent&) {}
    SceneNodeComponent& operator=(const SceneNodeComponent&) = delete;

private:
    SceneNode* owner = nullptr;
    bool finished = false;
};
