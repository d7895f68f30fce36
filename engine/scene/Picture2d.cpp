/*
 * Holds the state of a textured 2D quad and the render objects that draw it. build creates a
 * material instance on the quad material, a dynamic triangle-list mesh and a mesh component on the
 * node; copyFrom does the same for a copied node but reuses its cloned mesh component. Setters
 * compare with the current value and call requestRebuild only on a real change, which sets
 * quadRebuild and notes a drawn change; the vertices are rewritten from that flag.
 * syncAlphaAndSize takes alpha back from the mesh component and, for automatic sides, width and
 * height from the picture's current plain frame.
 */
#include "engine/scene/Picture2d.h"

#include "engine/core/NameHash.h"
#include "engine/particles/ParticleServices.h"
#include "engine/render/DrawnChange.h"
#include "engine/render/DynamicMesh.h"
#include "engine/render/MaterialInst.h"
#include "engine/render/MaterialMan.h"
#include "engine/render/MeshComponent.h"
#include "engine/render/MeshInst.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureFramePlain.h"
#include "engine/render/TextureInst.h"
#include "engine/scene/SceneNode.h"

#include <cstdint>

namespace
{
// Hash of the diffuse channel name, computed once at static initialisation and used to set the
// picture on the material instance.
const std::uint32_t diffuseChannel = nameHashString("textureDiffuse");

// Falls back to the material manager's default resource when the quad material cannot be found, so
// build gets a material even then.
boost::intrusive_ptr<Material> quadMaterial()
{
    boost::intrusive_ptr<Material> material = materialMan->get("materials/quad_tex");
    return material ? material : materialMan->getDefaultResource();
}
}

Picture2d::Picture2d() = default;
Picture2d::~Picture2d() = default;

void Picture2d::build(SceneNode& node)
{
    materialInst = createMaterialInst(quadMaterial());
    mesh.reset(renderSystem->createDynamicMesh(Mesh::TriangleList));
    meshComponent = new MeshComponent(createMeshInst(mesh, materialInst));
    node.addComponent(meshComponent);
}

void Picture2d::copyFrom(const Picture2d& source, SceneNode& node)
{
    autoWidth = source.autoWidth;
    autoHeight = source.autoHeight;
    width = source.width;
    height = source.height;
    scale = source.scale;
    frameScale = source.frameScale;
    alpha = source.alpha;
    inheritedAlpha = source.inheritedAlpha;
    visible = source.visible;
    interactive = source.interactive;
    pivotX = source.pivotX;
    pivotY = source.pivotY;
    uStart = source.uStart;
    vStart = source.vStart;
    uEnd = source.uEnd;
    vEnd = source.vEnd;
    picture = source.picture;
    requestRebuild();

    materialInst = createMaterialInst(source.materialInst->getMaterial());
    materialInst->textures = source.materialInst->textures;
    mesh.reset(renderSystem->createDynamicMesh(Mesh::TriangleList));
    // The cloned node already carries a copy of the source's mesh component, and the first
    // renderable found is taken as it, as build adds it first. If that renderable is not a mesh
    // component, meshComponent becomes null and the mesh is not hooked up.
    for (SceneNodeComponent* component : node.getComponents())
        if (component->asRenderable())
        {
            meshComponent = component->asMeshComponent();
            break;
        }
    // The copied component's first mesh instance is replaced by one built on this object's own
    // mesh and material instance.
    if (meshComponent && !meshComponent->meshes.empty())
        meshComponent->meshes[0] = createMeshInst(mesh, materialInst);
}

void Picture2d::setPicture(const boost::intrusive_ptr<TextureInst>& texture)
{
    picture = texture;
    materialInst->setTexture(diffuseChannel, texture);
}

// No rebuild is requested here. The next syncAlphaAndSize sees the missing picture, zeroes the
// size, and requests a rebuild if the size was non-zero.
void Picture2d::clearPicture()
{
    picture.reset();
}

void Picture2d::setWidth(float value)
{
    if (value != width)
        requestRebuild();
    width = value;
    // Any explicit width, even one equal to the current value, turns automatic width off.
    autoWidth = false;
}

void Picture2d::setHeight(float value)
{
    if (value != height)
        requestRebuild();
    height = value;
    autoHeight = false;
}

void Picture2d::setScale(float value)
{
    if (value != scale)
        requestRebuild();
    scale = value;
}

void Picture2d::setFrameScale(float value)
{
    if (value != frameScale)
        requestRebuild();
    frameScale = value;
}

void Picture2d::setAlpha(float value)
{
    if (value != alpha)
        requestRebuild();
    alpha = value;
    // The mesh component gets the same alpha, so syncAlphaAndSize, which copies the component's
    // alpha back, finds no difference and keeps this value.
    if (meshComponent)
        meshComponent->setAlpha(value);
}

void Picture2d::setInheritedAlpha(float value)
{
    if (value != inheritedAlpha)
        requestRebuild();
    inheritedAlpha = value;
}

void Picture2d::setTextureRect(float u0, float v0, float u1, float v1)
{
    if (u0 != uStart || v0 != vStart || u1 != uEnd || v1 != vEnd)
        requestRebuild();
    uStart = u0;
    vStart = v0;
    uEnd = u1;
    vEnd = v1;
}

void Picture2d::setPivot(float x, float y)
{
    if (x != pivotX || y != pivotY)
        requestRebuild();
    pivotX = x;
    pivotY = y;
}

// Hiding disables the direct children, which removes their whole subtrees from updates and
// picking. The emitters below the node are switched by the same flag.
void Picture2d::applyVisible(SceneNode& node, bool on)
{
    visible = on;
    for (SceneNodeComponent* component : node.getComponents())
    {
        RenderableComponent* renderable = component->asRenderable();
        // Particle components show and hide by their emission, switched below with the subtree.
        if (renderable && !isParticleComponent(*component))
            renderable->setVisible(on);
    }
    for (SceneNode* child : node.getChildren())
        child->setEnabled(on);
    enableParticleEmitters(&node, on);
}

// Example: with automatic sides and a 64 by 32 frame, width becomes 64 and height 32, with one
// rebuild request for each side that changed. Without a picture both sides become 0 whatever the
// auto flags are.
void Picture2d::syncAlphaAndSize()
{
    if (meshComponent && meshComponent->getAlpha() != alpha)
    {
        requestRebuild();
        alpha = meshComponent->getAlpha();
    }
    if (!picture)
    {
        if (width != 0.0f || height != 0.0f)
            requestRebuild();
        width = 0.0f;
        height = 0.0f;
        return;
    }
    // Fixed sides are kept as set; only automatic sides follow the frame.
    if (!autoWidth && !autoHeight)
        return;
    const TextureFramePlain* frame = currentPlainFrame();
    // A picture whose current frame is not plain leaves the size unchanged.
    if (!frame)
        return;
    const float frameWidth = static_cast<float>(frame->getWidth());
    const float frameHeight = static_cast<float>(frame->getHeight());
    if (autoWidth && width != frameWidth)
    {
        requestRebuild();
        width = frameWidth;
    }
    if (autoHeight && height != frameHeight)
    {
        requestRebuild();
        height = frameHeight;
    }
}

// Example: alpha 0.5, inheritedAlpha 1 and factor 1 give 127.5, truncated to 127, so the result is
// 0x7FFFFFFF. A factor of 3 gives 382.5, clamped to 255, so the result is 0xFFFFFFFF.
unsigned int Picture2d::vertexColour(float alphaFactor) const
{
    const float drawnAlpha = alpha * inheritedAlpha;
    float byte = alphaFactor * drawnAlpha * 255.0f;
    // Out-of-range alphas saturate instead of wrapping into another byte.
    if (!(byte > 0.0f))
        byte = 0.0f;
    if (byte > 255.0f)
        byte = 255.0f;
    return (static_cast<unsigned int>(byte) << 24) | 0x00FFFFFFu;
}

TextureFramePlain* Picture2d::currentPlainFrame() const
{
    if (!picture)
        return nullptr;
    TextureFrame* frame = picture->getCurrentFrame();
    return frame ? frame->asPlain() : nullptr;
}

void Picture2d::requestRebuild()
{
    quadRebuild = true;
    noteDrawnChange();
}
