/*
 * Runs one import: the file's bytes are copied into a zero-terminated text, checked, and opened in
 * the shared document model. The importer then reads the up axis, the node trees of every visual
 * scene, the skins put off during that walk and, last, the animations. All readers share one
 * Context, and the document stays open in the model until the context's destructor clears it.
 * Failures leave any reader as an Exception, which importScene catches before dropping the partly
 * built scene and returning null.
 */
#include "engine/scene/ColladaImportContext.h"

#include "engine/core/FileRead.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneNode.h"

#include <dae.h>
#include <dae/daeErrorHandler.h>
#include <dom/domCOLLADA.h>
#include <dom/domConstants.h>

#include <cstring>
#include <mutex>

using namespace ColladaDOM141;

namespace Collada
{
namespace Import
{
namespace
{
// The game shows and logs nothing; the document model would print its complaints.
class QuietErrorHandler : public daeErrorHandler
{
public:
    void handleError(daeString) override {}
    void handleWarning(daeString) override {}
};

// Sets up the model once per process, even when several threads call it. The handler is static, so
// the pointer handed to the model stays valid until the process ends.
void prepareDocumentModel()
{
    static std::once_flag once;
    std::call_once(once, [] {
        static QuietErrorHandler quiet;
        daeErrorHandler::setErrorHandler(&quiet);
        // Addresses to other documents would otherwise be opened in the real file system, outside
        // the mounted tree.
        daeURIResolver::setAutoLoadExternalDocuments(false);
    });
}

// Gives the part before the last '/' with trailing slashes removed; a path without '/' gives an
// empty folder. For example, "models//ship.dae" cuts to "models/" and then to "models".
std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
    while (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    return folder;
}
}

Context::Context() = default;
// Clears the model so the next import starts empty; an import that failed before opening leaves
// dom null and skips this.
Context::~Context()
{
    if (dom)
        dom->clear();
}

void fail(const std::string& check)
{
    throw Exception{check + " (programmer specific)"};
}

void failPlain(const std::string& message)
{
    throw Exception{message};
}

// Returns null when the file cannot be read; the bytes are freed on return, since importDocument
// copies them.
Scene* loadScene(const std::string& path, const std::string& animationSetName)
{
    std::size_t length = 0;
    std::unique_ptr<char[]> bytes = readFileData(path, length);
    if (!bytes)
        return nullptr;
    return importScene(animationSetName, path, bytes.get(), length);
}

Scene* importScene(const std::string& animationSetName, const std::string& path, const char* bytes,
    std::size_t length)
{
    // The unique_ptr deletes the scene when an Exception escapes; release hands it to the caller
    // only on success.
    std::unique_ptr<Scene> scene(new Scene(path));
    try
    {
        // Declared inside the try, so its destructor closes the document before either the catch
        // or the return runs.
        Context context;
        importDocument(bytes, animationSetName, context, *scene, path, length);
    }
    catch (const Exception&)
    {
        return nullptr;
    }
    return scene.release();
}

void importDocument(const char* bytes, const std::string& animationSetName, Context& context, Scene& scene,
    const std::string& path, std::size_t length)
{
    context.folder = folderOf(path);
    context.path = path;
    context.animationSetName = animationSetName;
    // Y up is kept when the asset names no axis.
    context.upAxis = YUp;

    prepareDocumentModel();
    // The reader takes no length, only a terminated text.
    std::unique_ptr<char[]> text(new char[length + 1]);
    // The copy is skipped for an empty document, where bytes may be null; the text is then just
    // the terminator.
    if (length > 0)
        std::memcpy(text.get(), bytes, length);
    text[length] = '\0';
    // Checked as far as the reader will read it: up to the first zero byte.
    checkDocument(text.get(), std::strlen(text.get()));
    context.dom = &documentModel();
    context.root = context.dom->openFromMemory141(path, text.get());
    if (!context.root)
        failPlain("The document could not be read");

    if (domAssetRef asset = context.root->getAsset())
    {
        if (domAsset::domUp_axisRef upAxis = asset->getUp_axis())
        {
            // Any value other than Z up or X up maps to Y up.
            switch (upAxis->getValue())
            {
            case UPAXISTYPE_Z_UP:
                context.upAxis = ZUp;
                break;
            case UPAXISTYPE_X_UP:
                context.upAxis = XUp;
                break;
            default:
                context.upAxis = YUp;
                break;
            }
        }
    }

    // Each top node of every visual scene in every library becomes a child of the scene root, in
    // document order.
    const domLibrary_visual_scenes_Array& libraries = context.root->getLibrary_visual_scenes_array();
    for (std::size_t i = 0; i < libraries.getCount(); ++i)
    {
        const domVisual_scene_Array& visualScenes = libraries[i]->getVisual_scene_array();
        for (std::size_t j = 0; j < visualScenes.getCount(); ++j)
        {
            const domNode_Array& nodes = visualScenes[j]->getNode_array();
            for (std::size_t k = 0; k < nodes.getCount(); ++k)
                readNode(context, *nodes[k], *scene.getRoot());
        }
    }

    // Skins run only after the whole tree is read, because their joints are looked up among the
    // node records that readNode fills.
    for (const auto& pending : context.pendingSkins)
        readSkin(context, *pending.first, *pending.second);

    // Animations run once every node record exists.
    readAnimations(context);
}
}
}
