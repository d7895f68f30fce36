#pragma once

// The operations through which a scene drives its nodes once per frame.
class SceneNodeAccess4Scene
{
public:
    virtual ~SceneNodeAccess4Scene() = default;

    // Animations and the world transform.
    virtual void updateTransform(double seconds) = 0;
    // Component updates and the removal of finished components.
    virtual void updateComponents(double seconds) = 0;
    // Per-frame hook of subclasses.
    virtual void onUpdate(double seconds) = 0;
    virtual bool isTransformDirty() const = 0;
};
