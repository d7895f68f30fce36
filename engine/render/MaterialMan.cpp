#include "engine/render/MaterialMan.h"

#include "engine/core/TiXmlExt.h"
#include "engine/render/MaterialXmlDX.h"

#include <tinyxml.h>

#include <memory>

MaterialMan* materialMan = nullptr;

MaterialMan::MaterialMan()
{
    addLoader("mat", loadMaterialFromMemory, nullptr);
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
