#pragma once

#include "engine/render/MaterialInst.h"

class RenderableComponent;
class View;
namespace Math
{
struct Matrix44;
}

// One item to draw, as the view hands it to the item's material.
struct RenderItem
{
    const View* view = nullptr;
    RenderableComponent* renderable = nullptr;
    unsigned int item = 0;
    // The texture channels of the item's material instance.
    const MaterialInst::TextureChannels* textures = nullptr;
    const Math::Matrix44* worldMatrix = nullptr;
};
