// The location screen's scene objects: built from the objects' records, written back into them every
// frame, picked under the pointer.
#include "game/screens/location/Location.h"

#include "engine/anim/AnimationSet.h"
#include "engine/anim/AnimationSetInst.h"
#include "engine/anim/AnimationSetMan.h"
#include "engine/anim/AnimationSetSlot.h"
#include "engine/particles/ParticleServices.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialInst.h"
#include "engine/render/MaterialMan.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureInst.h"
#include "engine/render/TextureMan.h"
#include "engine/scene/ColladaImport.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneGame.h"
#include "engine/scene/SceneObject2d.h"
#include "engine/sound/SoundFx.h"
#include "engine/sound/SoundInst.h"
#include "game/data/Location.h"
#include "game/data/Object.h"
#include "game/fsm/CursorRequest.h"
#include "game/screens/location/AnimationHook.h"
#include "platform/math/Matrix44.h"

#include <cmath>

namespace
{
// The name of the animation set that an imported attached scene is loaded with and then started
// under.
const char* const environmentAnimation = "environment";
// Below it the decomposition treats the rotation matrix as turned a quarter about y.
const float decompositionTolerance = 0.0001f;

// The angle about z of the rotation, from the angles about x, y and z of its matrix.
float zAngle(const Math::Quaternion& rotation)
{
    // For the z-only quaternions that applyObjectState builds, the first two entries of row 0 have
    // a combined length (cosY) of 1, so the first branch gives the result. The second branch only
    // serves matrices where that length has fallen to about zero.
    const Math::Matrix44 m = rotation.toMatrix();
    const float cosY = std::sqrt(m.m[0][0] * m.m[0][0] + m.m[0][1] * m.m[0][1]);
    if (cosY > decompositionTolerance)
        return std::atan2(m.m[0][1], m.m[0][0]);
    return std::atan2(-m.m[1][0], m.m[1][1]);
}

// Requires object.attachedScene to be set, since it is dereferenced without a check. If the scene
// file fails to load, the node is left without it and nothing is reported.
void importAttachedScene(SceneObject2d& node, const Gamecore::Object& object)
{
    const Gamecore::Object::AttachedScene& attached = *object.attachedScene;
    std::unique_ptr<Scene> loaded(Collada::Import::loadScene(attached.path, environmentAnimation));
    if (!loaded)
        return;
    // The tree is cloned into the node's own scene before the loaded scene is destroyed on the
    // next line, so only the copy is kept.
    SceneNode* copy = loaded->getRoot()->cloneTree(node.getOwnerScene());
    loaded.reset();
    node.addChild(copy);
    node.startAnimationSet(environmentAnimation, object.sceneLooped, true);
    // There can be fewer presim values than particle systems; a system with no matching value gets
    // 0.0. Example: 3 systems and 1 presim give presims of p, 0.0, 0.0.
    for (std::size_t i = 0; i < attached.particleSystems.size(); ++i)
        attachParticleSystems(copy, attached.particleSystems[i],
                              i < attached.particlePresims.size() ? attached.particlePresims[i] : 0.0);
}

// Rebuilds the record's animations as instances on the node, each hooked to the object. A name
// that is not found falls back to the manager's default set, and a record with neither is skipped.
void attachAnimations(SceneObject2d& node, Gamecore::Object& object)
{
    // Without an animation manager the node gets no animations at all.
    if (!animationSetMan)
        return;
    for (const Gamecore::Object::AttachedAnimation& record : object.attachedAnimations)
    {
        boost::intrusive_ptr<AnimationSet<SceneNode>> set = animationSetMan->get(record.name.str());
        if (!set)
            set = animationSetMan->getDefaultResource();
        if (!set)
            continue;
        boost::intrusive_ptr<AnimationSetInst<SceneNode>> instance =
            set->createInstance(new FsmStates::AnimationHook(&object), true);
        AnimationSetSlotList& slots = node.getAnimationSetSlots();
        addAnimationSetInst(slots, instance, 1.0f);
        // The slot at the back is treated as the one just added for this instance.
        AnimationSetSlot& slot = slots.back();
        slot.active = record.playing;
        if (record.playing)
        {
            instance->looped = record.looped;
            instance->forward = true;
            instance->playing = true;
        }
        // The saved time is applied even to a stopped animation, so its pose matches where it was
        // stored.
        instance->setTime(record.time);
    }
}
}

// With front set, this rebuilds the picking entries and gives the objects sounds. Without it, the
// objects go behind an inset: they get no entries and no sound, and only the non-scripted ones are
// built.
void FsmStates::Location::buildObjects(SceneGame& scene, Gamecore::Location& location, bool front)
{
    if (front)
    {
        objectEntries.clear();
        entryIndex.clear();
    }
    // Copies: the list is the location's, and nothing here may change it, but the records are shared.
    const std::vector<Gamecore::ObjectPtr> objects = location.objects;
    if (front)
        objectEntries.reserve(objects.size());
    for (const Gamecore::ObjectPtr& object : objects)
    {
        // Behind an inset only the scenery shows: a sign or a thing to take there would look as if it
        // worked, and a click cannot reach it while the inset is open.
        if (!front && object->interactive && object->script)
            continue;
        SceneObject2d* node = SceneObject2d::create(&scene, Name<SceneNode>(object->fullName));
        scene.getRoot()->addChild(node);
        if (front)
        {
            // The size is read before the push, so it is the index the new entry will have. If the
            // list holds the same record twice, the later entry wins in the index.
            entryIndex[object.get()] = objectEntries.size();
            objectEntries.push_back(ObjectEntry{object, node, nullptr});
            applyObjectState(*node, &objectEntries.back().sound, *object);
        }
        else
            applyObjectState(*node, nullptr, *object);
    }
}

// Copies the record onto the node. A null sound slot means the object is built without a sound
// instance.
void FsmStates::Location::applyObjectState(SceneObject2d& node, std::unique_ptr<SoundInst>* sound,
                                           Gamecore::Object& object)
{
    node.setPosition(object.position);
    node.setPivot(object.pivot.x, object.pivot.y);
    // This builds a quaternion about z from half the angle. Example: a rotation of pi/2 gives a
    // half of pi/4 and the quaternion (0, 0, 0.707, 0.707).
    const float half = object.rotation * 0.5f;
    node.setRotation(Math::Quaternion(0.0f, 0.0f, std::sin(half), std::cos(half)));
    // A new scene object takes its size from its picture until it is given one.
    if (object.width)
        node.setWidth(*object.width);
    if (object.height)
        node.setHeight(*object.height);

    // The picture is cleared both when the record names no texture and when there is no texture
    // manager. A name that is not found falls back to the default texture.
    if (object.texture && textureMan)
    {
        boost::intrusive_ptr<Texture> texture = textureMan->get(*object.texture);
        if (!texture)
            texture = textureMan->getDefaultResource();
        if (texture)
            node.setPicture(createTextureInst(texture));
    }
    else
        node.clearPicture();
    // Unlike the picture, the material is left as it was when the record names none.
    if (object.material && materialMan)
    {
        boost::intrusive_ptr<Material> material = materialMan->get(*object.material);
        if (!material)
            material = materialMan->getDefaultResource();
        if (material)
            node.getMaterialInst()->setMaterial(material);
    }

    // The picture passes its alpha on to what draws it.
    node.setAlpha(object.alpha);
    node.setScale(object.scale);
    node.setInteractive(object.interactive);
    node.setEnabled(object.enabled);

    for (std::size_t i = 0; i < object.particleSystems.size(); ++i)
        if (ParticleMesh::Component* system = loadParticleSystem(
                i < object.particlePresims.size() ? object.particlePresims[i] : 0.0, object.particleSystems[i]))
            node.addComponent(asSceneNodeComponent(system));
    if (object.attachedScene)
        importAttachedScene(node, object);
    attachAnimations(node, object);

    node.setVisible(object.visible);

    // Ambient sounds go to the ambient group and every other type goes to effects. The instance
    // starts looping only if the object is visible.
    if (sound && object.sound)
    {
        Fsm& machine = outermost_context();
        SoundThread& group =
            object.sound->type == Gamecore::Object::soundAmbient ? machine.ambientSounds : machine.effectsSounds;
        *sound = findSoundOrDefault(object.sound->path)->createInstance(group);
        if (object.visible)
        {
            (*sound)->setLooping(true);
            (*sound)->play();
        }
    }
    // This runs last, after the imported scene and the components have been added to the node.
    node.setAlphaRecursive(object.alpha);
}

// The inverse of applyObjectState. Particle systems, the attached scene and the sound fields of
// the record are not written here and keep their values.
void FsmStates::Location::storeObjectState(SceneObject2d& node, Gamecore::Object& object)
{
    object.position = node.getPosition();
    object.pivot = Math::Vector2(node.getPivotX(), node.getPivotY());
    object.rotation = zAngle(node.getRotation());
    // An automatic size is stored as none, so the next build lets the picture decide the size
    // again.
    object.width = node.isAutoWidth() ? boost::optional<float>() : node.getWidth();
    object.height = node.isAutoHeight() ? boost::optional<float>() : node.getHeight();
    if (const TextureInst* picture = node.getPicture())
        object.texture = picture->getTexture()->name.str();
    else
        object.texture = boost::none;
    if (const Material* material = node.getMaterialInst() ? node.getMaterialInst()->getMaterial() : nullptr)
        object.material = material->getName().str();
    else
        object.material = boost::none;
    object.alpha = node.getAlpha();
    object.scale = node.getScale();
    object.interactive = node.isInteractive();
    object.enabled = node.isEnabled();
    object.visible = node.isVisible();
    // The list is rebuilt from the slots in use that have an instance, with the looped, playing
    // and time state each one has now.
    object.attachedAnimations.clear();
    for (const AnimationSetSlot& slot : node.getAnimationSetSlots())
    {
        if (!slot.used || !slot.instance)
            continue;
        const AnimationSetInst<SceneNode>& instance = *slot.instance;
        object.attachedAnimations.emplace_back(instance.getSet().getName(), instance.looped, instance.playing,
                                               instance.getTime());
    }
}

// Only front entries are tested. The hits are appended, and the vector is not cleared first.
void FsmStates::Location::collectObjectsAt(std::vector<Gamecore::Object*>& objects, float x, float y) const
{
    for (const ObjectEntry& entry : objectEntries)
        if (entry.node->hitTest(x, y))
            objects.push_back(entry.object.get());
}

// The object with the smallest z wins, and on a tie the earlier one is kept. Example: z values 3,
// 1, 1 pick the second object. An empty list gives null.
Gamecore::Object* FsmStates::Location::frontmostObject(const std::vector<Gamecore::Object*>& objects)
{
    Gamecore::Object* front = nullptr;
    for (Gamecore::Object* object : objects)
        if (!front || object->position.z < front->position.z)
            front = object;
    return front;
}

// This is a linear search over the entries; a node with no entry, such as one built behind an
// inset, gives null.
Gamecore::Object* FsmStates::Location::findObjectOfNode(const SceneObject2d* node) const
{
    for (const ObjectEntry& entry : objectEntries)
        if (entry.node == node)
            return entry.object.get();
    return nullptr;
}

// Looks the object up through entryIndex, so only front objects are found.
SceneObject2d* FsmStates::Location::findObjectNode(const Gamecore::Object* object) const
{
    const auto found = entryIndex.find(object);
    return found != entryIndex.end() ? objectEntries[found->second].node : nullptr;
}

SoundInst* FsmStates::Location::findObjectSound(const Gamecore::Object* object) const
{
    const auto found = entryIndex.find(object);
    return found != entryIndex.end() ? objectEntries[found->second].sound.get() : nullptr;
}

// Starts with the idle cursor and uses the cursor of the front object under the pointer, if it
// names one. It always returns true.
bool FsmStates::Location::onSetCursor(int x, int y)
{
    CursorRequest& request = currentCursorRequest();
    request.cursor = Name<Gamecore::Cursor>("idle");
    // Kept for the whole run: picking allocates nothing once the list has grown.
    static std::vector<Gamecore::Object*> picked;
    picked.clear();
    collectObjectsAt(picked, static_cast<float>(x), static_cast<float>(y));
    if (const Gamecore::Object* front = frontmostObject(picked))
        if (front->cursor)
            request.cursor = *front->cursor;
    return true;
}
