#pragma once

#include "engine/scene/BoundingBox.h"
#include "engine/scene/SceneNodeComponent.h"

class MaterialInst;
namespace Math
{
struct Matrix44;
}

// A component that the view draws: a list of items, each with its material instance, placed by the
// owner node's world matrix.
class RenderableComponent : public SceneNodeComponent
{
public:
    RenderableComponent() = default;

    RenderableComponent* asRenderable() override;

    virtual const Math::Matrix44& getWorldMatrix() const;
    virtual void drawItem(unsigned int item) = 0;
    virtual unsigned int getItemCount() const = 0;
    virtual MaterialInst* getItemMaterial(unsigned int item) const = 0;
    virtual const BoundingBox& getBounds() const = 0;

    bool isVisible() const { return visible; }
    void setVisible(bool on);
    float getAlpha() const { return alpha; }
    void setAlpha(float value);

protected:
    RenderableComponent(const RenderableComponent& other);

private:
    bool visible = true;
    float alpha = 1.0f;
};
