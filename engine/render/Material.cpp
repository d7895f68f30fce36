/*
 * Numbers materials in creation order and gives the view's drawing hooks empty defaults.
 */
#include "engine/render/Material.h"

namespace
{
unsigned int nextSerial = 0;
}

Material::Material(const Name<Material>& name) : name(name), serial(nextSerial++)
{
}

void Material::assign(const Material& other)
{
    // The serial stays, so the material keeps its grouping position.
    name = other.name;
}

void Material::begin(const View&)
{
}

void Material::setItem(const RenderItem&)
{
}

void Material::drawPass(int, const RenderItem&)
{
}

void Material::end(const View&)
{
}
