/*
 * Makes named textures; assign copies another texture's name and frame list, sharing the same
 * frame objects.
 */
#include "engine/render/Texture.h"

#include "engine/render/TextureFrame.h"

Texture::Texture(const Name<Texture>& name) : name(name)
{
}

void Texture::assign(const Texture& other)
{
    name = other.name;
    frames = other.frames;
}

Texture::~Texture() = default;
