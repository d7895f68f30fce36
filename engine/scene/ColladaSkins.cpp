/*
 * Reads the skins put off during the node walk, once every node exists. For each controller
 * instance it reads the skin's bind-shape matrix and looks up each joint name among the imported
 * nodes. It converts each joint's inverse bind matrix to the engine's axes and adds each bone to a
 * SkinComponent with the bind shape times its bind matrix. It then packs per-vertex weights and
 * bone indices and builds a new mesh from the skin's source geometry with them. The single
 * material instance of the bind_material gives that mesh instance its material.
 */
#include "engine/scene/ColladaImportContext.h"

#include "engine/render/MaterialInst.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshInst.h"
#include "engine/render/SkinComponent.h"
#include "engine/scene/SceneNode.h"

#include <dae.h>
#include <dom/domCOLLADA.h>
#include <dom/domConstants.h>

#include <algorithm>
#include <cstring>

using namespace ColladaDOM141;

namespace Collada
{
namespace Import
{
namespace
{
// The most influences a vertex keeps.
const std::uint64_t maxInfluences = 4;
// More vertices than any 32-bit index list of a drawn mesh would reasonably hold.
const std::uint64_t maxVerticesWithoutCounts = 1u << 24;

Math::Matrix44 inverseOrFail(const Math::Matrix44& m)
{
    Math::Matrix44 inverse;
    if (!m.invert(inverse))
        fail("matrix.invert()");
    return inverse;
}

Math::Matrix44 readBindShape(Context& context, const domSkin& skin)
{
    // Without bind_shape_matrix the result is identity; otherwise the 16 values get the same
    // transpose and axis conversion as node matrices.
    if (!skin.getBind_shape_matrix())
        return Math::Matrix44::identity();
    const domFloat4x4& values = skin.getBind_shape_matrix()->getValue();
    if (values.getCount() != 16)
        fail("bind_shape_matrix->getValue().getCount() == 16");
    float raw[16];
    for (int i = 0; i < 16; ++i)
        raw[i] = static_cast<float>(values[static_cast<std::size_t>(i)]);
    return convertMatrix(context.upAxis, readDocumentMatrix(raw));
}

void readJoints(Context& context, const domSkin& skin, std::vector<SceneNode*>& bones,
    std::vector<Math::Matrix44>& bindMatrices)
{
    if (!skin.getJoints())
        fail("joints");
    std::vector<float> matrices;
    const domInputLocal_Array& inputs = skin.getJoints()->getInput_array();
    for (std::size_t i = 0; i < inputs.getCount(); ++i)
    {
        // An input without a semantic counts as an empty one and fails as unknown.
        const char* semantic = inputs[i]->getSemantic() ? inputs[i]->getSemantic() : "";
        if (std::strcmp(semantic, "JOINT") == 0)
        {
            std::vector<std::string> names;
            readTextSource(inputs[i]->getSource(), names);
            for (const std::string& name : names)
            {
                // A joint name is tried first as a node sid, then as a node name; matching neither
                // fails the import.
                auto it = context.sid2Nodes_.find(name);
                if (it == context.sid2Nodes_.end())
                {
                    it = context.name2Nodes_.find(name);
                    if (it == context.name2Nodes_.end())
                        fail("it != name2Nodes_.end()");
                }
                // Bones follow the JOINT source's order, and the joint indices in the weights'
                // pairs count in that order.
                bones.push_back(context.nodes[it->second].node);
            }
        }
        else if (std::strcmp(semantic, "INV_BIND_MATRIX") == 0)
        {
            const std::size_t groups = readFloatSource(inputs[i]->getSource(), matrices);
            if (groups == 0 || matrices.size() / groups != 16)
                fail("invBindMatricesRaw.size() / groupsRead == 16");
            if (matrices.size() % groups != 0)
                fail("invBindMatricesRaw.size() % groupsRead == 0");
        }
        else
            failPlain("Unknown input semantic in controller");
    }
    // Checked after all inputs, so their order does not matter; each bone must get exactly one
    // matrix.
    if (matrices.size() / 16 != bones.size())
        fail("invBindMatricesRaw.size() / 16 == bones.size()");
    for (std::size_t b = 0; b < bones.size(); ++b)
    {
        // The joint's bind pose is converted by the up axis, then inverted back.
        const Math::Matrix44 pose = inverseOrFail(readDocumentMatrix(&matrices[16 * b]));
        bindMatrices.push_back(inverseOrFail(convertMatrix(context.upAxis, pose)));
    }
}

SkinData readWeights(const domSkin& skin, std::size_t boneCount)
{
    const domSkin::domVertex_weightsRef vertexWeights = skin.getVertex_weights();
    if (!vertexWeights)
        fail("vertexWeights");
    std::vector<float> weights;
    const domInputLocalOffset_Array& inputs = vertexWeights->getInput_array();
    for (std::size_t i = 0; i < inputs.getCount(); ++i)
    {
        const char* semantic = inputs[i]->getSemantic();
        // Each WEIGHT input appends to the same list; joint indices come from the pairs in v, not
        // from a JOINT input here.
        if (semantic && std::strcmp(semantic, "WEIGHT") == 0)
            readFloatSource(inputs[i]->getSource(), weights);
    }
    if (weights.empty())
        fail("!weightsRaw.empty()");

    // A missing v or vcount reads as an empty list.
    static const domListOfInts noPairs;
    static const domListOfUInts noCounts;
    const domListOfInts& v = vertexWeights->getV() ? vertexWeights->getV()->getValue() : noPairs;
    const domListOfUInts& vcount = vertexWeights->getVcount() ? vertexWeights->getVcount()->getValue() : noCounts;
    // Negative entries would become huge indices once cast to unsigned below.
    for (std::size_t i = 0; i < v.getCount(); ++i)
        if (v[i] < 0)
            fail("vList.get(i) >= 0");
    std::uint64_t largest = 0;
    for (std::size_t i = 0; i < vcount.getCount(); ++i)
        largest = std::max<std::uint64_t>(largest, vcount[i]);

    SkinData data;
    // Every vertex gets the same stride: the largest influence count, capped at four. For example,
    // vcounts 2 3 7 give a stride of 4, and vcounts 1 1 give 1.
    data.weightsPerVertex = static_cast<unsigned int>(std::min(largest, maxInfluences));
    const std::uint64_t count = vertexWeights->getCount();
    // An empty list gives every vertex no influence; a list that stops short is broken.
    if (vcount.getCount() > 0 && count > vcount.getCount())
        fail("vcount.getCount() >= vertexWeights->getCount()");
    // Without a list to bound it, the count attribute alone must not size the vertex data.
    if (vcount.getCount() == 0 && count > maxVerticesWithoutCounts)
        fail("vertexWeights->getCount() <= maxVerticesWithoutCounts");
    const std::size_t vertices = static_cast<std::size_t>(count);
    data.weights.assign(vertices * data.weightsPerVertex, 0.0f);
    data.boneIndices.assign(vertices, 0);
    std::uint64_t indexV = 0;
    for (std::size_t k = 0; k < vertices; ++k)
    {
        // Without vcount a vertex reads no pairs, so its weights stay zero and its packed index
        // stays 0.
        const std::uint64_t influences = vcount.getCount() > 0 ? vcount[k] : 0;
        // Compares against the pairs left instead of summing indexV and 2 * influences, so a huge
        // count cannot wrap around.
        if (influences > (v.getCount() - indexV) / 2)
            fail("v.getCount() >= indexV + 2 * vcount[k]");
        // Influences beyond four are dropped, but indexV below still skips all their pairs.
        const std::size_t kept = static_cast<std::size_t>(std::min(influences, maxInfluences));
        float* out = data.weights.data() + k * data.weightsPerVertex;
        float sum = 0.0f;
        for (std::size_t m = 0; m < kept; ++m)
        {
            const std::uint64_t joint = static_cast<std::uint64_t>(v[static_cast<std::size_t>(indexV + 2 * m)]);
            const std::uint64_t weight = static_cast<std::uint64_t>(v[static_cast<std::size_t>(indexV + 2 * m + 1)]);
            // Each joint index must fit the 8 bits of its slot in the packed value.
            if (joint >= 256)
                fail("v[indexV] < 256");
            if (joint >= boneCount)
                fail("v[indexV] < bones.size()");
            if (weight >= weights.size())
                fail("v[indexV + 1] < weightsRaw.size()");
            // Influence m lands in byte m; for example, joints 3 then 5 pack to 3 | 5 << 8 =
            // 0x0503.
            data.boneIndices[k] |= static_cast<std::uint32_t>(joint) << (8 * m);
            out[m] = weights[static_cast<std::size_t>(weight)];
            sum += out[m];
        }
        // Without a weight to share out, the vertex keeps none rather than dividing by zero.
        for (std::size_t m = 0; m < data.weightsPerVertex; ++m)
            out[m] = sum != 0.0f ? out[m] / sum : 0.0f;
        indexV += 2 * influences;
    }
    return data;
}

void readSkinInstance(Context& context, SceneNode& sceneNode, const domInstance_controller& instance)
{
    domController* controller = daeSafeCast<domController>(instance.getUrl().getElement());
    if (!controller)
        fail("controller");
    const domSkinRef skin = controller->getSkin();
    // A controller without a skin is skipped, and the node gets no SkinComponent from it.
    if (!skin)
        return;
    const Math::Matrix44 bindShape = readBindShape(context, *skin);
    std::vector<SceneNode*> bones;
    std::vector<Math::Matrix44> bindMatrices;
    readJoints(context, *skin, bones, bindMatrices);

    SkinComponent* component = new SkinComponent;
    sceneNode.addComponent(component);
    for (std::size_t b = 0; b < bones.size(); ++b)
        component->addBone(bones[b], bindShape * bindMatrices[b]);

    const SkinData data = readWeights(*skin, bones.size());
    // The skinned mesh is always new and carries this skin's weights.
    boost::intrusive_ptr<Mesh> mesh = readGeometry(context, skin->getSource(), &data);

    const domBind_materialRef bind = instance.getBind_material();
    // Without bind_material the component has bones but no mesh instance.
    if (!bind)
        return;
    if (!bind->getTechnique_common())
        failPlain("Absent technique common in bind_material");
    const domInstance_material_Array& materials = bind->getTechnique_common()->getInstance_material_array();
    if (materials.getCount() != 1)
        fail("instMatArray.getCount() == 1");
    component->meshes.push_back(createMeshInst(mesh, readMaterials(context, materials[0]->getTarget())));
}
}

void readSkin(Context& context, SceneNode& sceneNode, domNode& node)
{
    const domInstance_controller_Array& instances = node.getInstance_controller_array();
    // Each controller instance adds its own SkinComponent to the same node.
    for (std::size_t i = 0; i < instances.getCount(); ++i)
        readSkinInstance(context, sceneNode, *instances[i]);
}
}
}
