#pragma once

#include "engine/core/IntrusivePtrBase.h"
#include "engine/core/Name.h"

#include <string>

class TextureFramePlain;
class TextureFrameCubic;

// One texture on the graphics device: the picture of an image, a frame of an image list, a glyph
// page, or a texture to draw into. Frames are named; the name's instance number tells apart the
// frames that share one name (the texture masks find a frame's mask by its name).
class TextureFrame : public virtual IntrusivePtrBase
{
public:
    TextureFrame(const TextureFrame&) = delete;
    TextureFrame& operator=(const TextureFrame&) = delete;

    virtual TextureFramePlain* asPlain() { return nullptr; }
    virtual TextureFrameCubic* asCubic() { return nullptr; }
    // Binds the frame's texture to a sampler stage; a frame without texture unbinds the stage.
    virtual void bind(unsigned stage) = 0;

    const Name<TextureFrame>& getName() const { return name; }
    bool isRenderTarget() const { return renderTarget; }

protected:
    // The name gets the next instance number of its record: 0 for the first frame of a name, then 1 ...
    explicit TextureFrame(const std::string& name);

    Name<TextureFrame> name;
    bool renderTarget = false;
};

// Render-target formats as frames number them.
enum class TextureFrameFormat
{
    L8 = 0,
    X8R8G8B8 = 1,
    A8R8G8B8 = 2,
    R16F = 3,
    A16B16G16R16F = 4,
    R32F = 5,
    A32B32G32R32F = 6,
};
