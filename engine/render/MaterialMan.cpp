#include "engine/render/MaterialMan.h"

#include "engine/core/TiXmlExt.h"
#include "engine/render/MaterialXmlDX.h"

#include <tinyxml.h>

#include <memory>

MaterialMan* materialMan = nullptr;

namespace
{
// The fallback for materials that do not load, as the texture and sound managers have theirs: the picture
// times the vertex colour, blended, without writing depth and drawn from both sides.
const char builtInDefault[] = R"(<material>
  <samplers>
    <sampler channel="0">
      <texcoordindex channel="0"/>
      <combine color="modulate" alpha="modulate"/>
      <args><color arg0="texture" arg1="color"/><alpha arg0="texture" arg1="color"/></args>
      <texture id="textureDiffuse"><address u="clamp" v="clamp"/><filter min="linear" max="linear" mip="none"/></texture>
    </sampler>
  </samplers>
  <alphablend enabled="1" srcfactor="srcalpha" destfactor="invsrcalpha"/>
  <zwrite enabled="0"/>
  <culling enabled="0"/>
</material>)";
}

MaterialMan::MaterialMan()
{
    addLoader("mat", loadMaterialFromMemory, nullptr);
    // A readable "engine/materials/default" replaces this at start-up; without one, objects given no
    // material still have one to draw with.
    setDefaultResource(boost::intrusive_ptr<Material>(loadMaterialFromMemory("default", builtInDefault, sizeof(builtInDefault) - 1)));
}

Material* loadMaterialFromMemory(const std::string& resourceName, const char* bytes, std::size_t length)
{
    try
    {
        TiXmlDocument document;
        TiXmlExt::parse(document, bytes, length);
        const TiXmlElement* root = document.RootElement();
        if (!root || root->ValueStr() != "material")
            throw 0;
        std::unique_ptr<MaterialXmlDX> material(new MaterialXmlDX(Name<Material>(resourceName)));
        material->read(*root);
        return material.release();
    }
    catch (int)
    {
        return nullptr;
    }
}
