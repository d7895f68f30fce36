#pragma once

// The importer's own working state and its readers, shared by its source files only. The document
// model's types are declared here, never included, so that its headers stay inside those files.

#include "engine/anim/AnimationKeys.h"
#include "engine/scene/ColladaException.h"
#include "engine/scene/ColladaImport.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <boost/intrusive_ptr.hpp>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class DAE;
class daeElement;
class daeURI;
class MaterialInst;
class Mesh;
class Scene;
class SceneNode;

namespace ColladaDOM141
{
class domCOLLADA;
class domNode;
}

namespace Collada
{
namespace Import
{
// One key of a scalar channel as read: seconds and the value.
struct FloatKey
{
    float time;
    float value;
};

// Transform elements that animations can address by sid.
enum TransformKind : int
{
    RotateX = 0,
    RotateY = 1,
    RotateZ = 2,
    Translate = 3,
    MatrixTransform = 4
};

// Track keys: 0 a matrix's rotations, 1-3 the angles of rotates about X, Y, Z, 4 a whole translate
// or a matrix's positions, 5-7 the members of a translate.
struct GatheredTracks
{
    boost::intrusive_ptr<AnimationKeys<Math::Quaternion>> rotation;
    boost::intrusive_ptr<AnimationKeys<Math::Vector3>> position;
    std::map<int, std::vector<FloatKey>> scalars;

    bool empty() const { return !rotation && !position && scalars.empty(); }
};

// What the importer keeps of each imported node so that skins and animations can find it again.
struct NodeRecord
{
    SceneNode* node = nullptr;
    // Radians, as written, of the last rotate with a sid about each axis.
    float angleX = 0.0f;
    float angleY = 0.0f;
    float angleZ = 0.0f;
    Math::Vector3 translation;
    GatheredTracks tracks;
    std::map<std::string, int> transformKinds;
    bool camera = false;
};

// Per-vertex skin data handed to the geometry reader: weightsPerVertex weights and one packed
// bone-indices value (first influence in the lowest byte) per document vertex.
struct SkinData
{
    unsigned int weightsPerVertex = 0;
    std::vector<float> weights;
    std::vector<std::uint32_t> boneIndices;
};

// One import's state; destroyed when the import ends, whether it succeeded or not.
struct Context
{
    Context();
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    std::string folder;
    std::string path;
    std::string animationSetName;
    // The process's document model (`documentModel`), holding this import's document until the
    // import ends.
    DAE* dom = nullptr;
    ColladaDOM141::domCOLLADA* root = nullptr;
    // Plain meshes only: a skinned mesh carries its controller's weights and is built per skin.
    std::map<const daeElement*, boost::intrusive_ptr<Mesh>> meshCache;
    std::vector<NodeRecord> nodes;
    std::map<std::string, std::size_t> name2Nodes_;
    std::map<std::string, std::size_t> sid2Nodes_;
    std::map<std::string, std::size_t> id2Nodes_;
    std::vector<std::pair<SceneNode*, ColladaDOM141::domNode*>> pendingSkins;
    int upAxis = YUp;
};

// The one document model of the process, for checks and imports alike. One import at a time opens its
// document in it, and the import's `Context` closes it again. Each new model would register the whole
// schema anew, and the library keeps the names of every registration until the process ends.
DAE& documentModel();

// Failed structural checks carry the check's text with the common suffix.
[[noreturn]] void fail(const std::string& check);
[[noreturn]] void failPlain(const std::string& message);

// Throws unless the document is well-formed XML with a COLLADA 1.4 root and every element where the
// document model's metadata has a place for it. The document model crashes on other roots and on
// misplaced elements, and never returns from some documents that are cut short.
void checkDocument(const char* text, std::size_t length);
void importDocument(const char* bytes, const std::string& animationSetName, Context& context, Scene& scene,
    const std::string& path, std::size_t length);
boost::intrusive_ptr<MaterialInst> readMaterials(Context& context, const daeURI& target);
// A shared plain mesh from the cache, or a new one; with skin data always a new mesh.
boost::intrusive_ptr<Mesh> readGeometry(Context& context, const daeURI& address, const SkinData* skin);
// The values of a source's accessor walk; the result is the number of groups read.
std::size_t readFloatSource(const daeURI& address, std::vector<float>& values);
std::size_t readTextSource(const daeURI& address, std::vector<std::string>& values);
void readNode(Context& context, ColladaDOM141::domNode& node, SceneNode& parent);
void readSkin(Context& context, SceneNode& sceneNode, ColladaDOM141::domNode& node);
void readAnimations(Context& context);
}
}
