#pragma once

#include <boost/intrusive_ptr.hpp>

class DynamicMesh;
class MaterialInst;
class MeshComponent;
class SceneNode;
class TextureFramePlain;
class TextureInst;

// The picture state that 2D objects and patches share: size (automatic from the picture or
// fixed), scale, pivot, texture rectangle, alpha, visibility and interactivity, and the dynamic
// mesh and material instance ("materials/quad_tex", picture on "textureDiffuse") that draw it.
class Picture2d
{
public:
    void setPicture(const boost::intrusive_ptr<TextureInst>& texture);
    // Lets go of the picture; the material keeps drawing what it was given.
    void clearPicture();
    TextureInst* getPicture() const { return picture.get(); }

    // A fixed size from now on.
    void setWidth(float value);
    void setHeight(float value);
    float getWidth() const { return width; }
    float getHeight() const { return height; }
    bool isAutoWidth() const { return autoWidth; }
    bool isAutoHeight() const { return autoHeight; }

    void setScale(float value);
    float getScale() const { return scale; }
    // The per-frame factor that animation multiplies; reset at every transform update.
    void setFrameScale(float value);
    float getFrameScale() const { return frameScale; }

    void setAlpha(float value);
    float getAlpha() const { return alpha; }
    // The second factor of the drawn alpha, multiplied by animation.
    void setInheritedAlpha(float value);
    float getInheritedAlpha() const { return inheritedAlpha; }

    void setTextureRect(float uStart, float vStart, float uEnd, float vEnd);
    // The point of the unscaled quad that lies at the node's origin.
    void setPivot(float x, float y);
    float getPivotX() const { return pivotX; }
    float getPivotY() const { return pivotY; }

    bool isVisible() const { return visible; }
    void setInteractive(bool on) { interactive = on; }
    bool isInteractive() const { return interactive; }

    // Makes the next transform update rewrite the vertices.
    void requestRebuild();

    DynamicMesh* getMesh() const { return mesh.get(); }
    MaterialInst* getMaterialInst() const { return materialInst.get(); }
    MeshComponent* getMeshComponent() const { return meshComponent; }

protected:
    Picture2d();
    ~Picture2d();
    Picture2d(const Picture2d&) = delete;
    Picture2d& operator=(const Picture2d&) = delete;

    // Makes the material instance, the mesh and the component that draws it (the node's first).
    void build(SceneNode& node);
    // A copy of the source's state on a copied node: its own mesh and material instance (same
    // material, same channels) so that changing one object never changes the other, the same
    // picture. The node copy has cloned the source's mesh component already; it is redirected.
    void copyFrom(const Picture2d& source, SceneNode& node);

    // The visibility switch of the node: renderables and direct children follow it.
    void applyVisible(SceneNode& node, bool on);

    // Alpha taken over from the mesh component, the automatic size from the picture.
    void syncAlphaAndSize();
    // Drawn alpha as the alpha byte of a white vertex colour, scaled by a vertex factor.
    unsigned int vertexColour(float alphaFactor) const;
    // The plain frame currently shown by the picture, if any.
    TextureFramePlain* currentPlainFrame() const;

    bool autoWidth = true;
    bool autoHeight = true;
    float width = 1.0f;
    float height = 1.0f;
    float scale = 1.0f;
    float frameScale = 1.0f;
    boost::intrusive_ptr<DynamicMesh> mesh;
    boost::intrusive_ptr<MaterialInst> materialInst;
    boost::intrusive_ptr<TextureInst> picture;
    MeshComponent* meshComponent = nullptr;
    float alpha = 1.0f;
    float inheritedAlpha = 1.0f;
    bool visible = true;
    bool interactive = true;
    bool quadRebuild = true;
    float pivotX = 0.0f;
    float pivotY = 0.0f;
    float uStart = 0.0f;
    float vStart = 0.0f;
    float uEnd = 1.0f;
    float vEnd = 1.0f;
};
