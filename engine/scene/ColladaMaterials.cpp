/*
 * Turns a document material into an engine material instance. The material's effect must carry an
 * NV_import technique whose import url names an engine material resource. Without an
 * instance_effect or that import, the instance falls back to material_cannot_be_loaded, or to the
 * manager's default when even that is missing. The effect instance's setparams then add textures.
 * A specularPower float becomes a generated shading lookup texture, and any other ref whose
 * surface is initialised from an image becomes that image's texture, found by resource name.
 */
#include "engine/scene/ColladaImportContext.h"

#include "engine/core/NameHash.h"
#include "engine/render/MaterialInst.h"
#include "engine/render/MaterialMan.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureInst.h"
#include "engine/render/TextureMan.h"

#include <dae.h>
#include <dom/domCOLLADA.h>
#include <dom/domConstants.h>

#include <IL/il.h>

#include <cstring>
#include <sstream>

using namespace ColladaDOM141;

namespace Collada
{
namespace Import
{
namespace
{
// Returns the named material, or the manager's default when get returns null, so an instance never
// lacks a material.
boost::intrusive_ptr<Material> materialOrDefault(const std::string& name)
{
    boost::intrusive_ptr<Material> material = materialMan->get(name);
    return material ? material : materialMan->getDefaultResource();
}

boost::intrusive_ptr<Texture> textureOrDefault(const std::string& name)
{
    boost::intrusive_ptr<Texture> texture = textureMan->get(name);
    return texture ? texture : textureMan->getDefaultResource();
}

// The first "import" of an "NV_import" technique in the effect's extras, or null.
daeElement* findImport(domEffect& effect)
{
    const domExtra_Array& extras = effect.getExtra_array();
    for (std::size_t i = 0; i < extras.getCount(); ++i)
    {
        const domTechnique_Array& techniques = extras[i]->getTechnique_array();
        for (std::size_t t = 0; t < techniques.getCount(); ++t)
        {
            const char* profile = techniques[t]->getProfile();
            // A technique without a profile is skipped like any other profile; the first matching
            // technique that has an import child wins.
            if (!profile || std::strcmp(profile, "NV_import") != 0)
                continue;
            if (daeElement* import = techniques[t]->getChild("import"))
                return import;
        }
    }
    return nullptr;
}

// The shading table of one specular power, made once per run and kept by the texture manager.
boost::intrusive_ptr<Texture> shadingTexture(float power)
{
    // Each distinct power gets its own name; for example, a power of 8 gives "shading.pow8".
    std::ostringstream name;
    name << "shading.pow" << power;
    const unsigned int image = TextureMan::makeLookupImage(1.0f, power);
    boost::intrusive_ptr<Texture> texture = textureMan->createTextureFromImageNamed(name.str(), image);
    ILuint owned = image;
    // The lookup image is deleted right after the texture is created from it.
    ilDeleteImages(1, &owned);
    return texture;
}

void readSetparam(Context& context, const domInstance_effect::domSetparam& setparam, MaterialInst& instance)
{
    const char* ref = setparam.getRef();
    // A setparam without a ref has no slot name to set, so it is ignored.
    if (!ref)
        return;
    const domFx_basic_type_commonRef value = setparam.getFx_basic_type_common();
    if (std::strcmp(ref, "specularPower") == 0)
    {
        // specularPower is the one ref that must hold a float; any other value for it fails the
        // import.
        if (!value || !value->getFloat())
            fail("power");
        const float power = static_cast<float>(value->getFloat()->getValue());
        instance.setTexture(nameHashString("textureShading"), createTextureInst(shadingTexture(power)));
        return;
    }
    // Other refs count only when they carry a surface with init data; anything else is skipped
    // silently.
    if (!value || !value->getSurface() || !value->getSurface()->getFx_surface_init_common())
        return;
    const domFx_surface_init_from_common_Array& initFrom =
        value->getSurface()->getFx_surface_init_common()->getInit_from_array();
    if (initFrom.getCount() == 0)
        return;
    // Only the first init_from is used, and it must resolve to an image element.
    domImage* image = daeSafeCast<domImage>(initFrom[0]->getValue().getElement());
    if (!image)
        fail("image");
    if (!image->getInit_from())
        fail("image->getInit_from()");
    // The image's address as written is turned into a resource name relative to the document;
    // textureOrDefault falls back when no such texture is loaded.
    const std::string name = addressToResourceName(context.path, image->getInit_from()->getValue().originalStr());
    // The texture is bound under the hash of the ref itself, so the ref names the slot.
    instance.setTexture(nameHashString(ref), createTextureInst(textureOrDefault(name)));
}
}

boost::intrusive_ptr<MaterialInst> readMaterials(Context& context, const daeURI& target)
{
    domMaterial* material = daeSafeCast<domMaterial>(target.getElement());
    // A target that does not resolve to a material element fails the import.
    if (!material)
        fail("material");
    const domInstance_effectRef instanceEffect = material->getInstance_effect();
    if (!instanceEffect)
        return createMaterialInst(materialOrDefault("material_cannot_be_loaded"));
    domEffect* effect = daeSafeCast<domEffect>(instanceEffect->getUrl().getElement());
    if (!effect)
        fail("effect");
    daeElement* import = findImport(*effect);
    if (!import)
        return createMaterialInst(materialOrDefault("material_cannot_be_loaded"));

    // The import's url attribute names the engine material and is resolved against the document's
    // folder like any file address.
    const std::string name = addressToResourceName(context.path, import->getAttribute("url"));
    boost::intrusive_ptr<MaterialInst> instance = createMaterialInst(materialOrDefault(name));
    const domInstance_effect::domSetparam_Array& setparams = instanceEffect->getSetparam_array();
    // Setparams are applied in document order, so a repeated ref calls setTexture again for the
    // same slot.
    for (std::size_t i = 0; i < setparams.getCount(); ++i)
        readSetparam(context, *setparams[i], *instance);
    return instance;
}
}
}
