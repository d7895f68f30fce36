/*
 * Turns XML layout elements into 2D picture objects and patches. applyLayout reads one element's
 * children in a fixed order, taking the first element of each tag except for particles, resolving
 * file paths against the layout path and falling back to a manager's default resource when a
 * texture, material or animation set is not found. A failing conversion or the patch segment limit
 * can throw part way through; patch creation then discards the half-built patch and rethrows.
 */
#include "engine/scene/SceneObjectLayout.h"

#include "engine/anim/AnimationSet.h"
#include "engine/anim/AnimationSetInst.h"
#include "engine/anim/AnimationSetMan.h"
#include "engine/anim/AnimationSetSlot.h"
#include "engine/core/PathUtil.h"
#include "engine/core/TiXmlExt.h"
#include "engine/particles/ParticleServices.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialInst.h"
#include "engine/render/MaterialMan.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureInst.h"
#include "engine/render/TextureMan.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject2d.h"
#include "engine/scene/ScenePatch2d.h"
#include "engine/scene/SubSceneImport.h"

#include <tinyxml.h>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace
{
const char* const patchLayoutPath = "/minigames/voodoo_circle/layout.xml";
// The most cells a patch has along either side.
const unsigned int maxPatchSegments = 1024;
// The animation-set name both asked of the importer and started on the copied sub-scene.
const char* const subSceneAnimation = "environment";

// An optional attribute converts only when present, and then as strictly as a required one.
template <class T>
T optionalAttribute(const TiXmlElement* element, const char* name, T fallback)
{
    if (!element->Attribute(name))
        return fallback;
    return TiXmlExt::attribute<T>(element, name);
}

std::string resolvedSource(const std::string& layoutPath, const TiXmlElement* element, const char* name = "src")
{
    // The attribute is required; its path is resolved against the layout file's path.
    return resolveRelativePath(layoutPath, TiXmlExt::attribute<std::string>(element, name));
}

void addParticleSystem(SceneNode& node, const std::string& layoutPath, const TiXmlElement* element)
{
    const std::string path = resolvedSource(layoutPath, element);
    const double presim = optionalAttribute<double>(element, "presim", 0.0);
    // A null result from the loader adds nothing; presim is 0 when the attribute is absent.
    if (ParticleMesh::Component* system = loadParticleSystem(presim, path))
        node.addComponent(asSceneNodeComponent(system));
}

// A copy of the document's scene hangs below the node and plays the document's animation.
void addSubScene(SceneNode& node, const std::string& layoutPath, const TiXmlElement* element)
{
    // The imported scene only lends its tree: its root is deep-copied into the node's own scene,
    // and the import is destroyed before the copy is attached.
    std::unique_ptr<Scene> loaded(importSubScene(resolvedSource(layoutPath, element), subSceneAnimation));
    if (!loaded)
        return;
    SceneNode* copy = loaded->getRoot()->cloneTree(node.getOwnerScene());
    loaded.reset();
    node.addChild(copy);
    // Absent means looped; when present, only the value 1 loops, so 0 or 2 plays once.
    const bool looped = !element->Attribute("animation_looped") || TiXmlExt::attribute<int>(element, "animation_looped") == 1;
    copy->startAnimationSet(subSceneAnimation, looped, true);
    // Systems named by the attribute start with no presimulation; each particles child element can
    // give its own presim.
    if (element->Attribute("particles"))
        attachParticleSystems(copy, resolvedSource(layoutPath, element, "particles"), 0.0);
    for (const TiXmlElement* particles = element->FirstChildElement("particles"); particles;
         particles = TiXmlExt::nextSiblingElement(particles))
        attachParticleSystems(copy, resolvedSource(layoutPath, particles),
            optionalAttribute<double>(particles, "presim", 0.0));
}

void playAnimationSet(SceneNode& node, const std::string& path)
{
    // A set that is not found falls back to the default; with neither, the node gets no animation.
    boost::intrusive_ptr<AnimationSet<SceneNode>> set = animationSetMan->get(path);
    if (!set)
        set = animationSetMan->getDefaultResource();
    if (!set)
        return;
    // The instance is set playing forward before it joins the node's slots.
    boost::intrusive_ptr<AnimationSetInst<SceneNode>> instance = set->createInstance(nullptr, false);
    instance->playing = true;
    instance->forward = true;
    addAnimationSetInst(node.getAnimationSetSlots(), instance, 1.0f);
}

// Objects and patches share the picture state and differ only in how they show and hide.
template <class Object>
void applyLayout(const std::string& layoutPath, const TiXmlElement* element, Object& object, const char* alphaTag)
{
    // Position and rotation change the local transform, then mark it dirty explicitly so the world
    // transform is recomputed on the next update.
    if (const TiXmlElement* child = element->FirstChildElement("position"))
    {
        object.setPosition(Math::Vector3(optionalAttribute<float>(child, "x", 0.0f),
            optionalAttribute<float>(child, "y", 0.0f), optionalAttribute<float>(child, "z", 0.0f)));
        object.setTransformDirty();
    }
    if (const TiXmlElement* child = element->FirstChildElement("rotationZ"))
    {
        // Degrees to radians, then a rotation about the z axis: 90 degrees gives about 1.5708
        // radians and the quaternion (0, 0, 0.7071, 0.7071).
        const float angle = optionalAttribute<float>(child, "degrees", 0.0f) * 0.017453292f;
        object.setRotation(Math::Quaternion(0.0f, 0.0f, std::sin(angle * 0.5f), std::cos(angle * 0.5f)));
        object.setTransformDirty();
    }
    if (const TiXmlElement* child = element->FirstChildElement("texture"))
    {
        boost::intrusive_ptr<Texture> texture = textureMan->get(resolvedSource(layoutPath, child));
        // A texture that is not found is replaced by the manager's default rather than leaving the
        // object without a picture.
        object.setPicture(createTextureInst(texture ? texture : textureMan->getDefaultResource()));
    }
    if (const TiXmlElement* child = element->FirstChildElement("material"))
    {
        boost::intrusive_ptr<Material> material = materialMan->get(resolvedSource(layoutPath, child));
        object.getMaterialInst()->setMaterial(material ? material : materialMan->getDefaultResource());
    }
    if (const TiXmlElement* child = element->FirstChildElement("size"))
    {
        // Sizes never fail: text that is not a number is 0.
        if (const char* width = child->Attribute("width"))
            object.setWidth(static_cast<float>(std::atof(width)));
        if (const char* height = child->Attribute("height"))
            object.setHeight(static_cast<float>(std::atof(height)));
    }
    if (const TiXmlElement* child = element->FirstChildElement("animation"))
        playAnimationSet(object, resolvedSource(layoutPath, child));
    if (const TiXmlElement* child = element->FirstChildElement("pivot"))
        object.setPivot(optionalAttribute<float>(child, "x", 0.0f), optionalAttribute<float>(child, "y", 0.0f));
    // Scale has no default: the value attribute is required.
    if (const TiXmlElement* child = element->FirstChildElement("scale"))
        object.setScale(TiXmlExt::attribute<float>(child, "value"));
    if (const TiXmlElement* child = element->FirstChildElement("interactive"))
        object.setInteractive(TiXmlExt::attribute<bool>(child, "value"));
    if (const TiXmlElement* child = element->FirstChildElement("enable"))
        object.setEnabled(TiXmlExt::attribute<bool>(child, "value"));
    for (const TiXmlElement* child = element->FirstChildElement("particles"); child;
         child = TiXmlExt::nextSiblingElement(child))
        addParticleSystem(object, layoutPath, child);
    if (const TiXmlElement* child = element->FirstChildElement("scene"))
        addSubScene(object, layoutPath, child);
    // Alpha comes after particles and the sub-scene so that, with recursive set, the components
    // they just added take the same alpha; objects read the alpha tag, patches patch_alpha.
    if (const TiXmlElement* child = element->FirstChildElement(alphaTag))
    {
        const float alpha = TiXmlExt::attribute<float>(child, "value");
        object.setAlpha(alpha);
        if (optionalAttribute<bool>(child, "recursive", false))
            object.setAlphaRecursive(alpha);
    }
    // Visible comes last because it enables or disables the direct children, which by now include
    // any sub-scene copy added above.
    if (const TiXmlElement* child = element->FirstChildElement("visible"))
        object.setVisible(TiXmlExt::attribute<bool>(child, "value"));
}
} // namespace

void applySceneObjectLayout(const std::string& layoutPath, const TiXmlElement* element, SceneObject2d* object)
{
    applyLayout(layoutPath, element, *object, "alpha");
}

// The same with the element and path arguments in the other order.
void applySceneObjectLayout(const TiXmlElement* element, const std::string& layoutPath, SceneObject2d* object)
{
    applyLayout(layoutPath, element, *object, "alpha");
}

ScenePatch2d* createScenePatch2dFromLayout(const TiXmlElement* element, Scene* scene)
{
    // A missing name gives the empty name; without a discretization element the patch is one cell
    // each way.
    const std::string name = TiXmlExt::attributeOrDefault(element, "name", "");
    unsigned int segmentsX = 1;
    unsigned int segmentsY = 1;
    if (const TiXmlElement* child = element->FirstChildElement("discretization"))
    {
        segmentsX = TiXmlExt::attribute<unsigned int>(child, "segments_x");
        segmentsY = TiXmlExt::attribute<unsigned int>(child, "segments_y");
        // The grid's vertices and indices are built at once: a count beyond any screen's need would
        // only exhaust the memory.
        if (segmentsX > maxPatchSegments)
            throw TiXmlExt::ConversionException("discretization", "segments_x", std::to_string(segmentsX));
        if (segmentsY > maxPatchSegments)
            throw TiXmlExt::ConversionException("discretization", "segments_y", std::to_string(segmentsY));
    }
    float vertexAlpha = 1.0f;
    // An absent element or an absent default attribute both leave full opacity, 1.
    if (const TiXmlElement* child = element->FirstChildElement("vertex_alpha"))
        vertexAlpha = optionalAttribute<float>(child, "default", 1.0f);

    // The grid is built before the layout is applied, and relative paths in the patch's layout
    // resolve against the fixed patch layout path, not a caller's path.
    ScenePatch2d* patch = ScenePatch2d::create(scene, Name<SceneNode>(name), segmentsX, segmentsY, vertexAlpha);
    try
    {
        applyLayout(patchLayoutPath, element, *patch, "patch_alpha");
    }
    catch (...)
    {
        // Without a parent the patch goes at once; the caller never sees it.
        patch->markForDeletion();
        throw;
    }
    return patch;
}

ScenePatch2d* createScenePatch2dFromLayout(Scene* scene, const TiXmlElement* element)
{
    // Argument-order twin of the function above.
    return createScenePatch2dFromLayout(element, scene);
}
