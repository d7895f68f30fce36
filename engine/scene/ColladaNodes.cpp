/*
 * Builds the scene-node tree from the document's nodes. readNode picks each node's kind from its
 * contents: a bone for a joint, a mesh node, a skinned node whose skin waits in
 * Context::pendingSkins, a perspective camera, or a plain node. It then records the node in
 * Context::nodes and in the name, sid and id indexes. Next it sets position and rotation from the
 * transform elements converted to the engine's axes, attaches the node to its parent and recurses
 * into the children. readTransform also notes which sid names which kind of transform, along with
 * the last angles and translation.
 */
#include "engine/scene/ColladaImportContext.h"

#include "engine/render/MaterialInst.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshComponent.h"
#include "engine/render/MeshInst.h"
#include "engine/scene/SceneBone.h"
#include "engine/scene/SceneCameraPerspective.h"
#include "engine/scene/SceneNode.h"
#include "platform/math/DegreesToRadians.h"

#include <dae.h>
#include <dom/domCOLLADA.h>
#include <dom/domConstants.h>

#include <cmath>

using namespace ColladaDOM141;

namespace Collada
{
namespace Import
{
namespace
{
void addMeshInstances(Context& context, const domNode& node, SceneNode& sceneNode)
{
    MeshComponent* component = new MeshComponent;
    sceneNode.addComponent(component);
    const domInstance_geometry_Array& instances = node.getInstance_geometry_array();
    for (std::size_t i = 0; i < instances.getCount(); ++i)
    {
        const domInstance_geometry& instance = *instances[i];
        // readGeometry shares cached plain meshes, so several instances of one geometry reuse one
        // mesh.
        boost::intrusive_ptr<Mesh> mesh = readGeometry(context, instance.getUrl(), nullptr);
        if (!mesh)
            fail("mesh");
        const domBind_materialRef bind = instance.getBind_material();
        // A geometry instance without bind_material or its technique_common is still read but adds
        // no mesh instance, so the component can end up empty.
        if (!bind || !bind->getTechnique_common())
            continue;
        const domInstance_material_Array& materials = bind->getTechnique_common()->getInstance_material_array();
        // There must be exactly one material instance per geometry, because a mesh instance takes
        // a single material.
        if (materials.getCount() != 1)
            fail("instMatArray.getCount() == 1");
        component->meshes.push_back(createMeshInst(mesh, readMaterials(context, materials[0]->getTarget())));
    }
}

// The camera node of a perspective camera, or null for any other camera.
SceneNode* createCamera(Scene* scene, const domInstance_camera& instance, const std::string& name)
{
    domCamera* camera = daeSafeCast<domCamera>(instance.getUrl().getElement());
    if (!camera)
        fail("domCameraPtr");
    const domCamera::domOpticsRef optics = camera->getOptics();
    // Orthographic cameras and cameras without a common technique give null, and readNode then
    // makes a plain node for them.
    if (!optics || !optics->getTechnique_common() || !optics->getTechnique_common()->getPerspective())
        return nullptr;
    const domCamera::domOptics::domTechnique_common::domPerspective& perspective =
        *optics->getTechnique_common()->getPerspective();
    if (!perspective.getXfov())
        failPlain("Camera has no horizontal fov");
    const float fov = static_cast<float>(perspective.getXfov()->getValue());
    // Missing near and far planes default to 0.1 and 1000; the field of view is passed on
    // unconverted.
    const float zNear = perspective.getZnear() ? static_cast<float>(perspective.getZnear()->getValue()) : 0.1f;
    const float zFar = perspective.getZfar() ? static_cast<float>(perspective.getZfar()->getValue()) : 1000.0f;
    return SceneCameraPerspective::create(scene, fov, zNear, zFar, Name<SceneNode>(name));
}

// A null text is not registered; a second node with the same text fails the import, because each
// lookup must find a single node.
void registerUnique(std::map<std::string, std::size_t>& names, const char* text, std::size_t index,
    const char* check)
{
    if (!text)
        return;
    if (!names.emplace(text, index).second)
        fail(check);
}

void readTransform(Context& context, const domNode& node, NodeRecord& record, Math::Vector3& position,
    Math::Quaternion& rotation)
{
    // A matrix takes precedence: only the first one is read, and the node's translates and rotates
    // are then ignored.
    if (node.getMatrix_array().getCount() > 0)
    {
        const domMatrix& matrix = *node.getMatrix_array()[0];
        if (matrix.getValue().getCount() != 16)
            fail("matrixNode->getValue().getCount() == 16");
        // The rotation and position are taken apart from the matrix, and its scale and shear are
        // not kept.
        decomposeMatrix(context.upAxis, readDocumentMatrix(&matrix.getValue()[0]), &rotation, &position);
        if (matrix.getSid())
            record.transformKinds[matrix.getSid()] = MatrixTransform;
        return;
    }
    const domTranslate_Array& translates = node.getTranslate_array();
    // At most one translate is allowed; with none, position is left as the caller passed it.
    if (translates.getCount() > 1)
        fail("node.getTranslate_array().getCount() == 1");
    if (translates.getCount() == 1)
    {
        const domFloat3& value = translates[0]->getValue();
        if (value.getCount() != 3)
            fail("translate->getValue().getCount() == 3");
        position = convertVector(context.upAxis,
            {static_cast<float>(value[0]), static_cast<float>(value[1]), static_cast<float>(value[2])});
        record.translation = position;
        if (translates[0]->getSid())
            record.transformKinds[translates[0]->getSid()] = Translate;
    }
    // Non-Y-up documents are mirrored by the axis swap, so rotation angles flip sign there.
    const float sense = context.upAxis == YUp ? 1.0f : -1.0f;
    const domRotate_Array& rotates = node.getRotate_array();
    for (std::size_t i = 0; i < rotates.getCount(); ++i)
    {
        const domFloat4& value = rotates[i]->getValue();
        if (value.getCount() != 4)
            fail("rotate->getValue().getCount() == 4");
        const Math::Vector3 axis(static_cast<float>(value[0]), static_cast<float>(value[1]), static_cast<float>(value[2]));
        const float angle = Math::degreesToRadians(static_cast<float>(value[3]));
        // Only rotates with a sid are classified, and their axis must be exactly X, Y or Z with no
        // tolerance. For example, axis (0,1,0) at 90 degrees stores kind RotateY and angleY of
        // about 1.5708.
        if (const char* sid = rotates[i]->getSid())
        {
            int kind;
            if (axis == Math::Vector3(1.0f, 0.0f, 0.0f))
                kind = RotateX;
            else if (axis == Math::Vector3(0.0f, 1.0f, 0.0f))
                kind = RotateY;
            else if (axis == Math::Vector3(0.0f, 0.0f, 1.0f))
                kind = RotateZ;
            else
                failPlain("Unknown rotation axis");
            // A later rotate about the same axis overwrites the stored angle.
            record.transformKinds[sid] = kind;
            (kind == RotateX ? record.angleX : kind == RotateY ? record.angleY : record.angleZ) = angle;
        }
        // A slanted or unnormalised axis would otherwise scale and shear the node; a zero axis
        // turns nothing.
        const Math::Vector3 converted = convertVector(context.upAxis, axis);
        if (Math::lengthSquared(converted) == 0.0f)
            continue;
        const Math::Vector3 unit = Math::normalize(converted);
        const float half = sense * angle / 2.0f;
        const float s = std::sin(half);
        // Rotates compose in document order by right multiplication, each built from half its
        // angle. For example, Y up, 90 degrees about (0,0,2) normalises to (0,0,1), and a half
        // angle of about 0.785 gives (0, 0, 0.707, 0.707).
        rotation = rotation * Math::Quaternion(unit.x * s, unit.y * s, unit.z * s, std::cos(half));
    }
}
}

void readNode(Context& context, domNode& node, SceneNode& parent)
{
    // Unnamed nodes get the scene name noname, but only real names enter the name index.
    const std::string name = node.getName() ? node.getName() : "noname";
    Scene* scene = parent.getOwnerScene();
    // The unique_ptr deletes the node if any reader throws before addChild takes it.
    std::unique_ptr<SceneNode> sceneNode;
    bool camera = false;
    // Joints become bones whatever else they instance; otherwise geometry, then controller, then
    // camera instances decide the kind, and only the first match counts.
    if (node.getType() == NODETYPE_JOINT)
        sceneNode.reset(SceneBone::create(scene, Name<SceneNode>(name)));
    else if (node.getInstance_geometry_array().getCount() > 0)
    {
        sceneNode.reset(SceneNode::create(scene, Name<SceneNode>(name)));
        addMeshInstances(context, node, *sceneNode);
    }
    else if (node.getInstance_controller_array().getCount() > 0)
    {
        sceneNode.reset(SceneNode::create(scene, Name<SceneNode>(name)));
        // The raw pointer stays valid after release, because the parent then owns the node.
        context.pendingSkins.emplace_back(sceneNode.get(), &node);
    }
    else if (node.getInstance_camera_array().getCount() > 0)
    {
        // Only the first camera instance is used.
        sceneNode.reset(createCamera(scene, *node.getInstance_camera_array()[0], name));
        camera = sceneNode != nullptr;
        if (!sceneNode)
            sceneNode.reset(SceneNode::create(scene, Name<SceneNode>(name + "(corrupted)")));
    }
    else
        sceneNode.reset(SceneNode::create(scene, Name<SceneNode>(name)));

    // The index is the record count before the push below, so all three maps point at this node's
    // record.
    const std::size_t index = context.nodes.size();
    registerUnique(context.name2Nodes_, node.getName(), index,
        "name2Nodes_.find(node.getName()) == name2Nodes_.end()");
    registerUnique(context.sid2Nodes_, node.getSid(), index, "sid2Nodes_.find(node.getSid()) == sid2Nodes_.end()");
    registerUnique(context.id2Nodes_, node.getId(), index, "id2Nodes_.find(node.getId()) == id2Nodes_.end()");

    NodeRecord record;
    record.node = sceneNode.get();
    record.camera = camera;
    Math::Vector3 position;
    Math::Quaternion rotation;
    readTransform(context, node, record, position, rotation);
    // The document's cameras and the engine's look along different local axes: a quarter turn
    // about x maps one onto the other.
    if (camera)
        rotation = rotation * Math::Quaternion(std::sin(0.785398163f), 0.0f, 0.0f, std::cos(0.785398163f));
    sceneNode->setPosition(position);
    sceneNode->setRotation(rotation);

    // The record is stored before the children are read, so a parent always comes before its
    // descendants in context.nodes.
    context.nodes.push_back(std::move(record));
    SceneNode* attached = sceneNode.get();
    parent.addChild(sceneNode.release());

    const domNode_Array& children = node.getNode_array();
    for (std::size_t i = 0; i < children.getCount(); ++i)
        readNode(context, *children[i], *attached);
}
}
}
