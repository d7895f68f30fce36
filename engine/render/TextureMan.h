#pragma once

#include "engine/core/CallbackSystem.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureManILLoadCallback.h"
#include "engine/resources/ResourceMan.h"

#include <boost/intrusive_ptr.hpp>
#include <set>
#include <string>

class TextureFrame;

// The texture resources: pictures decoded by the image library from the mounted tree, image lists
// (".ifl") whose frames are other pictures, and the checkerboard that stands in for a missing one.
class TextureMan : public ResourceMan<Texture, TextureMan>
{
public:
    TextureMan();

    // A new texture without frames, cached under exactly this name (glyph pages of fonts).
    boost::intrusive_ptr<Texture> createTexture(const std::string& name);
    // The texture cached under exactly this name, or else a new one-frame texture made from the
    // given decoded image and cached under the name.
    boost::intrusive_ptr<Texture> createTextureFromImageNamed(const std::string& name, unsigned int image);
    // A 128 x 128 BGRA image whose red rises with x to the power a and green with the height
    // (127 - y) to the power b; the new image is left bound and belongs to the caller.
    static unsigned int makeLookupImage(float a, float b);

    // The listeners told of every decoded image (the texture masks).
    CallbackSystem<TextureManILLoadCallback> imageLoadListeners;

private:
    Texture* loadImageFromPath(const std::string& resourceName, const std::string& path);
    Texture* loadImageFromMemory(const std::string& resourceName, const char* bytes, std::size_t length);
    Texture* readImageFileList(const std::string& resourceName, const char* bytes, std::size_t length);
    Texture* textureFromBoundImage(const std::string& resourceName, unsigned int image);
    boost::intrusive_ptr<TextureFrame> createTextureFromImage(const std::string& resourceName, unsigned int image);
    void makeCheckerboard();

    // The image lists being read, so that a list naming itself (directly or through another list)
    // ends with the checkerboard instead of recursing without end.
    std::set<std::string> listsBeingRead;
};

// The texture manager, created and deleted by the render system.
extern TextureMan* textureMan;
