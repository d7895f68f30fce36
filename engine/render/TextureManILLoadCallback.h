#pragma once

#include "engine/core/Callback.h"

#include <string>

// Listener told of every image the texture manager decodes, while the image is still bound in the
// image library (the texture-mask manager builds its hit masks from it).
class TextureManILLoadCallback : public Callback<TextureManILLoadCallback>
{
public:
    virtual void onImageLoaded(const std::string& resourceName, unsigned int image) = 0;
};
