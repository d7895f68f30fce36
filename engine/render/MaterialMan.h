#pragma once

#include "engine/render/Material.h"
#include "engine/resources/ResourceMan.h"

#include <cstddef>
#include <string>

// The material resources: ".mat" files, read into device-state materials. Starts with a built-in default.
class MaterialMan : public ResourceMan<Material, MaterialMan>
{
public:
    MaterialMan();
};

// A material from the bytes of a ".mat" file, or null when the file has no root "material" or uses
// a keyword outside its table. Other errors of the file (a missing required element or attribute,
// a repeated sampler stage, a number that does not read) leave as TiXmlExt exceptions.
Material* loadMaterialFromMemory(const std::string& resourceName, const char* bytes, std::size_t length);

// The material manager, created and deleted by the render system.
extern MaterialMan* materialMan;
