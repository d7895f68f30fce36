#pragma once

#include "engine/render/TextureFrame.h"

// A frame holding a cube texture; cube frames are only drawn into.
class TextureFrameCubic : public TextureFrame
{
public:
    TextureFrameCubic* asCubic() override { return this; }

    // A new cube texture of edge x edge faces with a depth surface; false when either cannot be made.
    virtual bool createRenderTarget(unsigned edge, int format) = 0;

protected:
    using TextureFrame::TextureFrame;
};
